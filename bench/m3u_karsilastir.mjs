// Side-by-side figure for the playlist benchmark: the same generated playlist through a
// JavaScript M3U parser. Usage: node bench/m3u_karsilastir.mjs DIR/liste_100000.m3u (see
// bench/README.md). Only the parse of the decoded text is timed, as on our side.
import { readFileSync } from 'node:fs';
import { parseM3U } from '@iptv/playlist';

const yol = process.argv[2];
const metin = readFileSync(yol, 'utf8');
const turlar = 5;
let enIyi = Infinity;
let sayi = 0;
for (let i = 0; i < turlar; i++) {
  const bas = process.hrtime.bigint();
  const liste = parseM3U(metin);
  sayi = liste.channels.length;
  enIyi = Math.min(enIyi, Number(process.hrtime.bigint() - bas) / 1e6);
}
console.log(`@iptv/playlist: ${sayi} entries, best of ${turlar}: ${enIyi.toFixed(1)} ms`);
