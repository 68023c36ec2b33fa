# The web tests' server: a folder over http on 127.0.0.1, and the ways a phone's network fails on demand.
# A line on standard input sets how every later request is answered, and is confirmed by the same line on
# standard output:
#   files   the folder's files (the start)
#   error   503 with an error page, as an overloaded or broken server answers
#   login   200 with a login page for every path, as a cafe's network answers before its sign-in
#   silent  the request is taken and never answered, as a network that lost its way
import http.server
import sys
import threading

folder = sys.argv[1]
mode = "files"
never = threading.Event()


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def send_page(self, status, text):
        body = f"<!doctype html><title>{text}</title><h1>{text}</h1>".encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def answer(self, serve):
        if mode == "error":
            return self.send_page(503, "Service unavailable")
        if mode == "login":
            return self.send_page(200, "Sign in to the network")
        if mode == "silent":
            never.wait()
        serve()

    def do_GET(self):
        self.answer(super().do_GET)

    def do_HEAD(self):
        self.answer(super().do_HEAD)


def read_modes():
    global mode
    for line in sys.stdin:
        mode = line.strip()
        print(mode, flush=True)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=read_modes, daemon=True).start()
print(f"Serving HTTP on 127.0.0.1 port {server.server_address[1]}", flush=True)
server.serve_forever()
