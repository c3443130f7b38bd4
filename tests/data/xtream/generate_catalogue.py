"""Writes a provider catalogue of a few thousand items in every shape panels send,
with the records the app must read from it.

Usage: generate_catalogue.py OUT_DIR [--seed S]

OUT_DIR receives the six list answers, catalog.json for xtream_server.py and
expected.json: for each list, the records in order, one object per record with
the app's field names. Each value is written in one of the forms panels use
(numbers, texts with blanks, "null" and "N/A" texts, nulls, booleans, arrays,
escapes, numbers too large for 64 bits, repeated keys) and its expected text is
worked out here, from the rules, not from the app.
"""

import argparse
import json
import os
import random

BLANKS = [" ", "\t", "\u00a0", "\u3000", "\u2003"]
WORDS = ["la", "noche", "Straße", "café", "星", "Москва", "🎬", "ñandú", "HD", "|ES|", "(2019)", "x", "Ünnep"]
INT64_MAX = 2**63 - 1


def js(value):
    return json.dumps(value, ensure_ascii=False)


class Value:
    """One member's JSON text, or None to leave the member out, and what it reads as."""

    def __init__(self, text, expected, present=True):
        self.text = text
        self.expected = expected
        self.present = present


def text_forms(rng, plain):
    """A text field carrying `plain` (non-empty, no blanks at its ends) in one of the forms."""
    roll = rng.random()
    if roll < 0.45:
        return Value(js(plain), plain)
    if roll < 0.55:
        pad = lambda: "".join(rng.choice(BLANKS) for _ in range(rng.randint(1, 3)))
        return Value(js(pad() + plain + pad()), plain)
    if roll < 0.62:
        # Escaped characters and slashes, as PHP writes them.
        escaped = json.dumps(plain, ensure_ascii=True).replace("/", "\\/")
        return Value(escaped, plain)
    if roll < 0.68:
        return Value(js(rng.choice(["null", "NULL", "N/A", "n/a", " null ", "Null"])), "")
    if roll < 0.74:
        return Value("null", "", present=False)
    if roll < 0.80:
        return Value(js(""), "")
    if roll < 0.84:
        return Value(js("".join(rng.choice(BLANKS) for _ in range(2))), "")
    if roll < 0.88:
        return Value(rng.choice(["[]", "[1,\"a\"]", "{}", "{\"k\":[null]}"]), "")
    if roll < 0.92:
        return Value(None, "", present=False)
    if roll < 0.96:
        flag = rng.random() < 0.5
        return Value("true" if flag else "false", "1" if flag else "0")
    return Value(js(plain), plain)


def number_forms(rng, n):
    """An id or number field holding n in one of the forms."""
    roll = rng.random()
    if roll < 0.4:
        return Value(str(n), str(n))
    if roll < 0.7:
        return Value(js(str(n)), str(n))
    if roll < 0.78:
        return Value(js(" " + str(n) + "\t"), str(n))
    if roll < 0.84:
        # Past 64 bits: read as written.
        big = str(n) + "0000000000000000000000"
        return Value(big, big)
    if roll < 0.88:
        return Value("1e400", "1e400")
    if roll < 0.92:
        return Value("-" + str(n), "-" + str(n))
    if roll < 0.94:
        value = n + 0.5
        return Value(repr(value), "%.16g" % value)
    if roll < 0.97:
        # A decimal with more digits before the point than 64 bits hold.
        written = str(n) + "4444444444444444444444.5"
        return Value(written, number_text(float(written)))
    return Value(str(float(n)) , "%.16g" % float(n))


def number_text(value):
    """A double's text: the shortest that reads back, at most 16 significant digits."""
    shortest = repr(value)
    mantissa = shortest.split("e")[0]
    digits = len(mantissa.replace("-", "").replace(".", "").strip("0"))
    if digits > 16:
        return "%.16g" % value
    if "e" in shortest:
        return shortest
    return shortest[:-2] if shortest.endswith(".0") else shortest


def title(rng):
    return " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))


def boundary_text(rng):
    """Texts around the lengths where storage changes form."""
    return rng.choice(["1234567", "12345678", "abcdef", "Straße", "Straßen", "星星", "星星星", "🎬🎬", "a🎬bc",
                       "x" * 300, "é" * 200])


def image(rng, i):
    return f"http://img.example.com/{i:06d}/{rng.choice(['a', 'b'])}.jpg"


class ObjectWriter:
    def __init__(self, rng):
        self.rng = rng
        self.members = []

    def add(self, key, value):
        if value.text is not None:
            self.members.append((key, value.text))

    def extra(self):
        # Members the app does not read, some of them nested.
        for key, text in [("is_adult", "0"), ("category_ids", "[1,2]"), ("tmdb", js("")), ("info", "{\"a\":{\"b\":[1,{}]}}"),
                          ("rating_5based", "3.5"), ("custom_sid", "null")]:
            if self.rng.random() < 0.5:
                self.members.append((key, text))

    def text(self, pretty):
        # Members in any order, but a repeated key keeps its values in the order given.
        order = list(range(len(self.members)))
        self.rng.shuffle(order)
        values = {}
        for key, text in self.members:
            values.setdefault(key, []).append(text)
        shuffled = []
        for index in order:
            key = self.members[index][0]
            shuffled.append((key, values[key].pop(0)))
        self.members = shuffled
        sep = ",\n  " if pretty else ","
        return "{" + sep.join(f"{js(k)}:{v}" for k, v in self.members) + "}"


def pick(rng, plain, forms=text_forms):
    return forms(rng, plain)


def write_list(rng, objects, pretty, bom=False):
    # Elements that are not objects are skipped by the app.
    items = list(objects)
    for _ in range(3):
        items.insert(rng.randint(0, len(items)), rng.choice(["null", "17", js("text"), "[1,2]", "true"]))
    text = ("[\n" if pretty else "[") + (",\n" if pretty else ",").join(items) + ("\n]\n" if pretty else "]")
    return (b"\xef\xbb\xbf" if bom else b"") + text.encode("utf-8")


def categories(rng, count, start):
    objects, expected, ids = [], [], []
    for i in range(count):
        w = ObjectWriter(rng)
        cid = start + i
        id_value = number_forms(rng, cid) if rng.random() < 0.9 else Value(None, "", False)
        name_value = text_forms(rng, title(rng))
        w.add("category_id", id_value)
        w.add("category_name", name_value)
        w.add("parent_id", Value("0", ""))
        w.extra()
        objects.append(w.text(False))
        if id_value.expected or name_value.expected:
            expected.append({"categoryId": id_value.expected, "categoryName": name_value.expected})
        if id_value.expected:
            ids.append(id_value)
    return objects, expected, ids


def category_member(rng, ids):
    chosen = rng.choice(ids)
    return Value(chosen.text, chosen.expected)


def with_repeat(rng, w, key, first, later):
    """The key twice: the first occurrence is the one read."""
    w.add(key, first)
    w.add(key, later)


def live(rng, count, cat_ids):
    objects, expected = [], []
    for i in range(count):
        w = ObjectWriter(rng)
        sid = 10000 + i
        sid_value = number_forms(rng, sid) if rng.random() < 0.97 else rng.choice(
            [Value(None, ""), Value("null", ""), Value(js(" "), ""), Value(js("N/A"), "")])
        name = boundary_text(rng) if rng.random() < 0.1 else title(rng)
        fields = {
            "streamId": sid_value,
            "name": text_forms(rng, name),
            "streamIcon": text_forms(rng, image(rng, sid)),
            "categoryId": category_member(rng, cat_ids) if rng.random() < 0.9 else text_forms(rng, "999"),
            "num": number_forms(rng, i + 1) if rng.random() < 0.9 else text_forms(rng, str(i + 1)),
            "streamType": text_forms(rng, rng.choice(["live", "radio_streams", "Radio"])),
            "directUrl": text_forms(rng, f"http://direct.example/{sid}.m3u8") if rng.random() < 0.2 else Value(js(""), ""),
            "containerExtension": text_forms(rng, rng.choice(["ts", "m3u8"])) if rng.random() < 0.3 else Value(None, ""),
        }
        keys = {"streamId": "stream_id", "name": "name", "streamIcon": "stream_icon", "categoryId": "category_id",
                "num": "num", "streamType": "stream_type", "directUrl": "direct_source",
                "containerExtension": "container_extension"}
        for field, key in keys.items():
            if field == "name" and fields[field].text is not None and rng.random() < 0.05:
                with_repeat(rng, w, key, fields[field], Value(js("second"), ""))
            else:
                w.add(key, fields[field])
        w.extra()
        objects.append(w.text(False))
        if sid_value.expected:
            record = {field: value.expected for field, value in fields.items()}
            if not record["streamType"]:
                record["streamType"] = "live"
            expected.append(record)
    return objects, expected


def movies(rng, count, cat_ids):
    objects, expected = [], []
    for i in range(count):
        w = ObjectWriter(rng)
        sid = 500000 + i
        sid_value = number_forms(rng, sid) if rng.random() < 0.97 else Value(js(""), "")
        name = boundary_text(rng) if rng.random() < 0.1 else f"{title(rng)} ({1950 + i % 70})"
        fields = {
            "streamId": sid_value,
            "name": text_forms(rng, name),
            "streamIcon": text_forms(rng, image(rng, sid)),
            "categoryId": category_member(rng, cat_ids),
            "containerExtension": text_forms(rng, rng.choice(["mp4", "mkv", "avi"])),
            "plot": text_forms(rng, title(rng)) if rng.random() < 0.2 else Value(None, ""),
            "rating": rng.choice([text_forms(rng, rng.choice(["5.5", "7.1", "0"])),
                                  Value("8", "8"), Value("6.25", "6.25"), Value("null", "", False)]),
            "added": number_forms(rng, 1500000000 + rng.randint(0, 10**8)),
            "num": number_forms(rng, i + 1),
        }
        keys = {"streamId": "stream_id", "name": "name", "streamIcon": "stream_icon", "categoryId": "category_id",
                "containerExtension": "container_extension", "plot": "plot", "rating": "rating",
                "added": "added", "num": "num"}
        for field, key in keys.items():
            w.add(key, fields[field])
        # The release date under either spelling; the first spelling wins when it reads.
        first = text_forms(rng, "2019-05-04") if rng.random() < 0.5 else Value(None, "")
        second = text_forms(rng, "2020-01-02") if rng.random() < 0.5 else Value(None, "")
        w.add("releasedate", first)
        w.add("releaseDate", second)
        w.add("direct_source", text_forms(rng, "http://ignored.example/x.mp4"))
        w.add("stream_type", Value(js("movie"), ""))
        w.extra()
        objects.append(w.text(i % 2 == 0))
        if sid_value.expected:
            record = {field: value.expected for field, value in fields.items()}
            record["containerExtension"] = record["containerExtension"] or "mp4"
            record["releasedate"] = first.expected or second.expected
            record["directUrl"] = ""  # a provider's movie has no direct source
            expected.append(record)
    return objects, expected


def whole_number(text):
    body = text[1:] if text[:1] in "+-" else text
    if not body or not body.isascii() or not body.isdigit():
        return 0
    value = int(text)
    return value if -2**63 <= value <= INT64_MAX else 0


def series(rng, count, cat_ids):
    objects, expected = [], []
    for i in range(count):
        w = ObjectWriter(rng)
        sid = 900000 + i
        sid_value = number_forms(rng, sid) if rng.random() < 0.97 else Value("null", "")
        roll = rng.random()
        if roll < 0.5:
            modified = number_forms(rng, 1600000000 + rng.randint(0, 10**8))
        elif roll < 0.6:
            modified = Value("null", "", present=False)
        elif roll < 0.7:
            modified = Value(None, "", present=False)
        elif roll < 0.8:
            modified = Value(js("soon"), "soon")
        else:
            modified = text_forms(rng, str(1600000000 + i))
        fields = {
            "seriesId": sid_value,
            "name": text_forms(rng, boundary_text(rng) if rng.random() < 0.1 else title(rng)),
            "cover": text_forms(rng, image(rng, sid)),
            "categoryId": category_member(rng, cat_ids),
            "plot": text_forms(rng, " ".join(rng.choice(WORDS) for _ in range(rng.randint(5, 40)))),
            "rating": rng.choice([Value(js("7"), "7"), Value("8.2", "8.2"), Value(js(""), ""), Value("6", "6"),
                                  Value("7.10", "7.1"), Value("0.30000000000000004", "0.3"), Value("1e21", "1e+21")]),
            "added": number_forms(rng, 1500000000 + i),
            "num": number_forms(rng, i + 1),
        }
        keys = {"seriesId": "series_id", "name": "name", "cover": "cover", "categoryId": "category_id",
                "plot": "plot", "rating": "rating", "added": "added", "num": "num"}
        for field, key in keys.items():
            w.add(key, fields[field])
        w.add("last_modified", modified)
        w.add("backdrop_path", Value(rng.choice(["[]", js([image(rng, sid)])]), ""))
        w.add("title", text_forms(rng, "ignored"))
        w.extra()
        objects.append(w.text(False))
        if sid_value.expected:
            record = {field: value.expected for field, value in fields.items()}
            record["lastModified"] = whole_number(modified.expected)
            record["lastModifiedPresent"] = modified.text is not None and modified.text != "null"
            expected.append(record)
    return objects, expected


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=11)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)

    live_cat_objects, live_cats, live_ids = categories(rng, 30, 1)
    vod_cat_objects, vod_cats, vod_ids = categories(rng, 25, 100)
    series_cat_objects, series_cats, series_ids = categories(rng, 15, 200)
    live_objects, live_records = live(rng, 1200, live_ids)
    movie_objects, movie_records = movies(rng, 1600, vod_ids)
    series_objects, series_records = series(rng, 400, series_ids)

    answers = {
        "get_live_categories": ("live_categories.json", write_list(rng, live_cat_objects, False)),
        "get_live_streams": ("live_streams.json", write_list(rng, live_objects, False, bom=True)),
        "get_vod_categories": ("vod_categories.json", write_list(rng, vod_cat_objects, True)),
        "get_vod_streams": ("vod_streams.json", write_list(rng, movie_objects, True)),
        "get_series_categories": ("series_categories.json", write_list(rng, series_cat_objects, False)),
        "get_series": ("series.json", write_list(rng, series_objects, False)),
    }
    catalog = {"users": [{"username": "gen", "password": "gen"}]}
    for action, (name, data) in answers.items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
        catalog[action] = {"$file": name}
    with open(os.path.join(args.out, "catalog.json"), "w") as f:
        json.dump(catalog, f)
    expected = {"liveCats": live_cats, "live": live_records, "vodCats": vod_cats, "movies": movie_records,
                "seriesCats": series_cats, "series": series_records}
    with open(os.path.join(args.out, "expected.json"), "w", encoding="utf-8") as f:
        json.dump(expected, f, ensure_ascii=False)


if __name__ == "__main__":
    main()
