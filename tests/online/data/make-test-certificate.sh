#!/bin/sh
# Made the self-signed test certificate and its key once (valid for 100 years, for 127.0.0.1 and localhost).
# Only the tests' own server on 127.0.0.1 uses them; they protect nothing.
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 36500 \
    -keyout test-server.key -out test-server.crt \
    -subj "/CN=localhost" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,digitalSignature,keyEncipherment,keyCertSign"
