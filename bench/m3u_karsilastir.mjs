// The JavaScript peer of the playlist read for bench/yan_yana: reads, decodes and parses the
// playlist once (it splits entries and attributes and classifies nothing).
// Usage: node bench/m3u_karsilastir.mjs DIR/liste_100000.m3u
import { readFileSync } from 'node:fs';
import parser from 'iptv-playlist-parser';

console.log(`${parser.parse(readFileSync(process.argv[2], 'utf8')).items.length} entries`);
