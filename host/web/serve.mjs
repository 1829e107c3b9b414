// Serves the web build's site (index.html, page.js, curlwick.js, .wasm, .data) on 127.0.0.1, gzipped
// for a browser that accepts it, as any web server would send it; nothing else in the folder is served.
//
//   node host/web/serve.mjs SITE_DIR [PORT]     (PORT 0 or none: a free one)
//
// Prints the address once it listens.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const TYPES = {
  'index.html': 'text/html; charset=utf-8',
  'page.js': 'text/javascript',
  'curlwick.js': 'text/javascript',
  'curlwick.wasm': 'application/wasm',
  'curlwick.data': 'application/octet-stream',
};

/// Starts serving `site`; resolves to the server once it listens on `port` (0: a free one).
export function serveSite(site, port = 0) {
  const cache = new Map(); // name -> { mtimeMs, plain, gzipped }
  const load = (name) => {
    const file = path.join(site, name);
    const stat = fs.statSync(file, { throwIfNoEntry: false });
    if (!stat) return null;
    const known = cache.get(name);
    if (known && known.mtimeMs === stat.mtimeMs) return known;
    const plain = fs.readFileSync(file);
    const entry = { mtimeMs: stat.mtimeMs, plain, gzipped: zlib.gzipSync(plain, { level: 6 }) };
    cache.set(name, entry);
    return entry;
  };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/+/, '') || 'index.html';
    const entry = TYPES[name] ? load(name) : null;
    if (!entry) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const body = gzip ? entry.gzipped : entry.plain;
    response.writeHead(200, {
      'Content-Type': TYPES[name],
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  // Compressed before the first visit, so that it does not wait for it.
  for (const name of Object.keys(TYPES)) load(name);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '0'] = process.argv.slice(2);
  if (!site || !/^\d+$/.test(port) || Number(port) > 65535) {
    console.error('usage: node host/web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`serve: ${site} holds no web build (run scripts/web)`);
    process.exit(2);
  }
  serveSite(path.resolve(site), Number(port)).then(
    (server) => console.log(`Curlwick is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`),
    (error) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
