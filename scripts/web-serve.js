#!/usr/bin/env node
// Serves a built page folder over HTTP with gzip, for playing and testing the web build.
//   node scripts/web-serve.js FOLDER PORT [HOST] [--cache-control VALUE]
// HOST defaults to 127.0.0.1; PORT 0 picks a free one. Files are sent with "Cache-Control: no-cache"
// unless --cache-control gives another value (as a host that lets browsers keep files for an hour:
// "max-age=3600"). Prints "web: serving http://HOST:PORT/" once listening. Only files inside FOLDER
// are served.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const args = process.argv.slice(2);
let cacheControl = 'no-cache';
const at = args.indexOf('--cache-control');
if (at >= 0) {
  cacheControl = args[at + 1];
  args.splice(at, 2);
}
const [folder, portText, host = '127.0.0.1'] = args;
if (!folder || portText === undefined || !cacheControl) {
  console.error('usage: web-serve.js FOLDER PORT [HOST] [--cache-control VALUE]');
  process.exit(2);
}
const root = path.resolve(folder);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const gzipped = new Map();  // path -> {mtimeMs, body}

function gzipOf(file, stat) {
  const hit = gzipped.get(file);
  if (hit && hit.mtimeMs === stat.mtimeMs && hit.size === stat.size) return hit.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  gzipped.set(file, { mtimeMs: stat.mtimeMs, size: stat.size, body });
  return body;
}

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      // The service worker keeps the files for offline play; by default the page asks for the newest
      // each time, and a file it already has comes back as "not modified".
      'Cache-Control': cacheControl,
      ETag: etag,
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = gzipOf(file, stat);
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
});
server.listen(Number(portText), host, () => {
  const { port } = server.address();
  console.log(`web: serving http://${host}:${port}/ (stop with Ctrl-C)`);
});
