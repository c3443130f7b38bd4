"""A provider configuration service for tests.

Usage: config_server.py [--answers FILE] [common options of serverkit.py]

GET /v4/api/reseller-branding?code=C&platform=P answers with the entry of C in the
answers object (FILE, or set through the control interface); an entry uses the
answer members of a serverkit rule ("json", "body", "status", "content_type",
"delay", ...), so bad variants are written as data, e.g.
  {"status": 404, "json": {"success": 0, "message": "not found"}}
  {"body": "<html>...</html>", "content_type": "text/html"}
  {"body": "ok"}   or   {"json": [1, 2]}
An unknown code answers 404 with {"success": false, "message": "Reseller not found"};
any other path answers 404 with an HTML page.

Control: see serverkit.py. "set": {"answers": {code: entry}} adds or replaces entries.
"""

import json

import serverkit

PATH = "/v4/api/reseller-branding"


class ConfigServer(serverkit.KitServer):
    def __init__(self, handler_class, args):
        super().__init__(handler_class, args)
        self.answers = {}
        if args.answers:
            with open(args.answers, encoding="utf-8") as f:
                self.answers = json.load(f)

    def apply_settings(self, settings):
        with self.lock:
            self.answers.update(settings.get("answers", {}))


class ConfigHandler(serverkit.KitHandler):
    def answer_for(self, entry):
        if entry["path"] != PATH:
            return super().answer_for(entry)
        with self.server.lock:
            answer = self.server.answers.get(entry["params"].get("code", ""))
        if answer is None:
            return {"status": 404, "json": {"success": False, "message": "Reseller not found"}}
        return answer


if __name__ == "__main__":
    parser = serverkit.common_arguments("Provider configuration test service")
    parser.add_argument("--answers")
    serverkit.serve(ConfigServer(ConfigHandler, parser.parse_args()))
