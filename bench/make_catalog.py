"""Writes a provider catalogue the size of a large real one for the catalogue benchmark.

Usage: make_catalog.py OUT_DIR [--live N] [--movies N] [--series N] [--seed S]

OUT_DIR receives the six list answers (live_categories.json ... series.json) and
catalog.json for tests/servers/xtream_server.py, which serves them as they are.
Field mixes follow what panels send: ids as numbers or texts, nulls, empty texts,
non-ASCII and emoji names, escaped slashes in addresses, extra members that the
app ignores. The same seed gives the same bytes.
"""

import argparse
import json
import os
import random

WORDS = ["la", "noche", "película", "Straße", "amour", "cuore", "szerelem", "dragão", "acción", "Ünnep",
         "crime", "space", "river", "kings", "café", "hôtel", "öt", "mare", "città", "sombra", "light",
         "星", "Москва", "Αθήνα", "🎬", "HD", "FHD", "4K", "|ES|", "|DE|", "(2019)", "(2023)", "–", "ñandú"]
ADULT = ["XXX Night", "Adult Zone", "porn hub", "erotic tales"]


def title(rng, words=3):
    return " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, words + 2)))


def identifier(rng, value):
    # Panels send ids as numbers or as texts.
    return value if rng.random() < 0.7 else str(value)


def categories(rng, count, start):
    out = []
    for i in range(count):
        name = title(rng, 2)
        if i % 40 == 7:
            name = rng.choice(ADULT)
        out.append({"category_id": str(start + i), "category_name": name, "parent_id": 0})
    return out


def icon(rng, i):
    host = rng.choice(["http://img.example-cdn.com", "https://image.tmdb.org/t/p/w600_and_h900_bestv2",
                       "http://logos.example.net/tv"])
    return f"{host}/{i:07d}{rng.choice(['a', 'b', 'c'])}{rng.randint(0, 10**9):09d}.jpg"


def live(rng, count, cats):
    out = []
    for i in range(count):
        sid = 10000 + i
        out.append({
            "num": i + 1,
            "name": title(rng) if i % 97 else rng.choice(ADULT),
            "stream_type": "live",
            "stream_id": identifier(rng, sid),
            "stream_icon": icon(rng, sid) if rng.random() < 0.85 else (None if rng.random() < 0.5 else ""),
            "epg_channel_id": None if rng.random() < 0.4 else f"ch{sid}.example",
            "added": str(1500000000 + rng.randint(0, 2 * 10**8)),
            "is_adult": "0",
            "category_id": rng.choice(cats)["category_id"],
            "category_ids": [rng.randint(1, 400)],
            "custom_sid": "",
            "tv_archive": rng.choice([0, 1]),
            "direct_source": "" if rng.random() < 0.95 else f"http://direct.example/{sid}.m3u8",
            "tv_archive_duration": rng.choice([0, "0", 3, "7"]),
        })
    return out


def movies(rng, count, cats):
    out = []
    for i in range(count):
        sid = 500000 + i
        out.append({
            "num": i + 1,
            "name": f"{title(rng)} ({rng.randint(1950, 2024)})",
            "title": None,
            "year": str(rng.randint(1950, 2024)) if rng.random() < 0.6 else None,
            "stream_type": "movie",
            "stream_id": identifier(rng, sid),
            "stream_icon": icon(rng, sid),
            "rating": rng.choice(["", "0", "5.5", "6.8", "7.1", 8, None]),
            "rating_5based": round(rng.random() * 5, 1),
            "tmdb": str(rng.randint(1, 10**6)) if rng.random() < 0.5 else "",
            "trailer": "",
            "added": str(1500000000 + rng.randint(0, 2 * 10**8)) if rng.random() < 0.97 else None,
            "is_adult": 0,
            "category_id": rng.choice(cats)["category_id"],
            "category_ids": [rng.randint(1, 400)],
            "container_extension": rng.choice(["mp4", "mkv", "avi", "mp4", "mkv"]),
            "custom_sid": None,
            "direct_source": "",
        })
    return out


def series(rng, count, cats):
    out = []
    for i in range(count):
        sid = 900000 + i
        plot = " ".join(rng.choice(WORDS) for _ in range(rng.randint(10, 45)))
        out.append({
            "num": i + 1,
            "name": title(rng),
            "title": title(rng),
            "year": str(rng.randint(1980, 2024)),
            "stream_type": "series",
            "series_id": identifier(rng, sid),
            "cover": icon(rng, sid),
            "plot": plot if rng.random() < 0.9 else None,
            "cast": ", ".join(title(rng, 1) for _ in range(3)),
            "director": title(rng, 1),
            "genre": "Drama / Crime",
            "release_date": "2019-05-04",
            "releaseDate": "2019-05-04",
            "last_modified": str(1600000000 + rng.randint(0, 10**8)) if rng.random() < 0.9 else None,
            "rating": rng.choice(["7", "8.2", "", 6]),
            "rating_5based": 3.9,
            "backdrop_path": [icon(rng, sid)] if rng.random() < 0.5 else [],
            "youtube_trailer": "",
            "episode_run_time": "45",
            "category_id": rng.choice(cats)["category_id"],
            "category_ids": [rng.randint(1, 400)],
        })
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--live", type=int, default=50000)
    parser.add_argument("--movies", type=int, default=200000)
    parser.add_argument("--series", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)

    live_cats = categories(rng, 400, 1)
    vod_cats = categories(rng, 300, 1000)
    series_cats = categories(rng, 150, 2000)
    lists = {
        "get_live_categories": ("live_categories.json", live_cats),
        "get_live_streams": ("live_streams.json", live(rng, args.live, live_cats)),
        "get_vod_categories": ("vod_categories.json", vod_cats),
        "get_vod_streams": ("vod_streams.json", movies(rng, args.movies, vod_cats)),
        "get_series_categories": ("series_categories.json", series_cats),
        "get_series": ("series.json", series(rng, args.series, series_cats)),
    }
    catalog = {"users": [{"username": "bench", "password": "bench"}]}
    total = 0
    for action, (name, data) in lists.items():
        # Compact like panels, with escaped slashes and raw non-ASCII as PHP's json_encode often sends.
        text = json.dumps(data, ensure_ascii=False, separators=(",", ":")).replace("/", "\\/")
        raw = text.encode("utf-8")
        total += len(raw)
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(raw)
        catalog[action] = {"$file": name}
    with open(os.path.join(args.out, "catalog.json"), "w", encoding="utf-8") as f:
        json.dump(catalog, f)
    print(total)


if __name__ == "__main__":
    main()
