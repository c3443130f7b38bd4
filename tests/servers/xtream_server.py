"""An Xtream Codes player API server for tests, with its catalogue given as data.

Usage: xtream_server.py --catalog FILE [common options of serverkit.py]

The catalogue is one JSON object:
  "users": [{"username": ..., "password": ..., "user_info": {...}}]
      accounts; "user_info" members are merged over the defaults
      {"username", "password", "auth": 1, "status": "Active"}
  "server_info": {...}       sent with a sign-in answer (left out when absent)
  "<action>": answer         the answer to that action, e.g. "get_live_streams": [...]
  "get_vod_info" / "get_series_info" / "get_short_epg": {"<id>": answer}
      keyed by the request's vod_id / series_id / stream_id
An answer is any JSON value, sent as it is, or {"$file": NAME} (the raw bytes of
NAME under the catalogue's folder) or {"$raw": TEXT} (TEXT sent as it is).

Both "/player_api.php" and "/panel_api.php" answer, under any folder. Credentials
are compared exactly, after the query is decoded the way PHP decodes it (so a "+"
sent unescaped arrives as a space). Unknown credentials get
{"user_info": {"auth": 0}} with status 200, whatever the action. An unknown action
or id answers [] (get_short_epg: {"epg_listings": []}).

Control: see serverkit.py. "set": {"catalog": {...}} replaces the named top-level
members of the catalogue.
"""

import json
import os

import serverkit

ID_PARAMS = {"get_vod_info": "vod_id", "get_series_info": "series_id", "get_short_epg": "stream_id"}
API_PATHS = ("/player_api.php", "/panel_api.php")


class XtreamServer(serverkit.KitServer):
    def __init__(self, handler_class, args):
        super().__init__(handler_class, args)
        self.catalog_dir = os.path.dirname(os.path.abspath(args.catalog)) if args.catalog else "."
        self.catalog = {}
        if args.catalog:
            with open(args.catalog, encoding="utf-8") as f:
                self.catalog = json.load(f)

    def apply_settings(self, settings):
        with self.lock:
            self.catalog.update(settings.get("catalog", {}))


class XtreamHandler(serverkit.KitHandler):
    def answer_for(self, entry):
        if not entry["path"].endswith(API_PATHS):
            return super().answer_for(entry)
        params = entry["params"]
        with self.server.lock:
            catalog = self.server.catalog
            user = next((u for u in catalog.get("users", [])
                         if u.get("username") == params.get("username")
                         and u.get("password") == params.get("password")), None)
            if user is None:
                return {"json": {"user_info": {"auth": 0}}}
            action = params.get("action", "")
            if not action:
                info = {"username": user["username"], "password": user["password"], "auth": 1, "status": "Active"}
                info.update(user.get("user_info", {}))
                answer = {"user_info": info}
                if "server_info" in catalog:
                    answer["server_info"] = catalog["server_info"]
                return {"json": answer}
            if action in ID_PARAMS:
                fallback = {"epg_listings": []} if action == "get_short_epg" else []
                answer = catalog.get(action, {}).get(params.get(ID_PARAMS[action], ""), fallback)
            else:
                answer = catalog.get(action, [])
        if isinstance(answer, dict) and set(answer) == {"$file"}:
            with open(os.path.join(self.server.catalog_dir, answer["$file"]), "rb") as f:
                return {"raw": f.read(), "content_type": "application/json"}
        if isinstance(answer, dict) and set(answer) == {"$raw"}:
            return {"body": answer["$raw"], "content_type": "application/json"}
        return {"json": answer}

    def body_of(self, rule):
        if "raw" in rule:
            return rule["raw"]
        return super().body_of(rule)


if __name__ == "__main__":
    parser = serverkit.common_arguments("Xtream Codes player API test server")
    parser.add_argument("--catalog")
    serverkit.serve(XtreamServer(XtreamHandler, parser.parse_args()))
