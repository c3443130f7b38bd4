"""A sports-events service for tests: TV-listings pages and events of a day.

Usage: sports_server.py [--data FILE] [--key KEY] [common options of serverkit.py]

GET /browse_tv/?c=SLUG answers with the listings entry of SLUG. An entry is either
  {"cards": [card...], "later": [card...]}  rendered as an HTML page: a heading
      "Sports On TV today" over a table of the cards, then a "Tomorrow" table of the
      "later" cards; a card is {"event": "<id>-<slug>", "time": "20:45 CET",
      "channel": "Eurosport 1", "channel_id": "77", "extra": "<markup>",
      "time_table": true}, every member optional; with "time_table" the time sits
      in a little table of the card's own cell, before the links, as real pages
      write it. With "heading_in_table": true in the entry, the heading is the
      first row of the cards' table instead of a title above it,
  or the answer members of a serverkit rule ("body", "status", "delay", ...), so
  bad pages are written as data.
An unknown slug answers a page without any card.

GET /api/v1/json/KEY/eventsday.php?d=DAY&s=SPORT answers {"events": [...]} with the
events entry of DAY and SPORT (as sent, "Ice_Hockey"); DAY is "yyyy-MM-dd", or
"today" / "tomorrow" for the UTC days at the time of the request. An entry is a
list of event objects, or answer members of a rule. Neither entry: {"events": null},
as the real service answers a day without events. Another KEY answers 404.

Faults per request go through the rules of serverkit.py, matched by path and
params, e.g. {"path": "/browse_tv/", "params": {"c": "romania"}, "status": 500}.

Control: see serverkit.py. "set": {"listings": {slug: entry}, "events": {day: {sport:
entry}}} adds or replaces entries (the events of a day are replaced as a whole).
"""

import datetime
import html
import json

import serverkit

LISTINGS = "/browse_tv/"


def render_card(card):
    parts = []
    if card.get("time_table") and "time" in card:
        parts.append("<table class=\"kickoff\"><tr><td>%s</td></tr></table>" % card["time"])
    if "event" in card:
        title = html.escape(card["event"].replace("-", " "))
        parts.append("<a href='/event/%s'>%s</a>" % (card["event"], title))
    if "time" in card and not card.get("time_table"):
        parts.append("<span class=\"time\">%s</span>" % card["time"])
    if "channel" in card:
        parts.append("<a href=\"/channel/%s-%s\">%s</a>" % (
            card.get("channel_id", "1"), card["channel"].lower().replace(" ", "-"), card["channel"]))
    parts.append(card.get("extra", ""))
    return "<td class='tv-event-card'>%s</td>" % "<br>".join(parts)


def render_table(cards, heading=None):
    rows = ["<tr><th colspan=\"4\">%s</th></tr>" % heading] if heading else []
    for at in range(0, len(cards), 4):
        rows.append("<tr>%s</tr>" % "".join(render_card(c) for c in cards[at:at + 4]))
    return "<table class=\"listing\">%s</table>" % "".join(rows)


def render_page(entry):
    heading = "Sports On TV today"
    if entry.get("heading_in_table"):
        today = render_table(entry.get("cards", []), heading)
    else:
        today = "<h2>%s</h2>%s" % (heading, render_table(entry.get("cards", [])))
    return ("<!DOCTYPE html><html><head><title>TV</title></head><body>"
            "<h1>Browse TV</h1>%s<h2>Tomorrow</h2>%s</body></html>"
            % (today, render_table(entry.get("later", []))))


class SportsServer(serverkit.KitServer):
    def __init__(self, handler_class, args):
        super().__init__(handler_class, args)
        self.key = args.key
        self.listings = {}
        self.events = {}
        if args.data:
            with open(args.data, encoding="utf-8") as f:
                self.apply_settings(json.load(f))

    def apply_settings(self, settings):
        with self.lock:
            self.listings.update(settings.get("listings", {}))
            for day, sports in settings.get("events", {}).items():
                self.events[day] = dict(sports)


def day_key(day):
    today = datetime.datetime.now(datetime.timezone.utc).date()
    aliases = {"today": today, "tomorrow": today + datetime.timedelta(days=1)}
    for alias, date in aliases.items():
        if day == date.isoformat():
            return [day, alias]
    return [day]


class SportsHandler(serverkit.KitHandler):
    def answer_for(self, entry):
        path = entry["path"]
        if path == LISTINGS:
            with self.server.lock:
                page = self.server.listings.get(entry["params"].get("c", ""), {"cards": []})
            if "cards" in page or "later" in page:
                return {"content_type": "text/html; charset=utf-8", "body": render_page(page)}
            return page
        if path == "/api/v1/json/%s/eventsday.php" % self.server.key:
            params = entry["params"]
            with self.server.lock:
                answer = None
                for day in day_key(params.get("d", "")):
                    answer = self.server.events.get(day, {}).get(params.get("s", ""))
                    if answer is not None:
                        break
            if answer is None:
                return {"json": {"events": None}}
            if isinstance(answer, list):
                return {"json": {"events": answer}}
            return answer
        return super().answer_for(entry)


if __name__ == "__main__":
    parser = serverkit.common_arguments("Sports-events test service")
    parser.add_argument("--data")
    parser.add_argument("--key", default="3")
    serverkit.serve(SportsServer(SportsHandler, parser.parse_args()))
