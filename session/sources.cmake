# The server and client sessions (see README.md); no sources yet.
