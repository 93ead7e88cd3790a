// Side-by-side figure for the guide benchmark: the same gzip guide through a JavaScript XMLTV
// parser. Usage: node bench/xmltv_karsilastir.mjs DIR/rehber.xml.gz (see bench/README.md).
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { parseXmltv } from '@iptv/xmltv';

const yol = process.argv[2];
const turlar = 5;
let enIyi = Infinity;
let sayi = 0;
for (let i = 0; i < turlar; i++) {
  const bas = process.hrtime.bigint();
  const xml = gunzipSync(readFileSync(yol)).toString('utf8');
  const sonuc = parseXmltv(xml);
  sayi = sonuc.programmes.length;
  enIyi = Math.min(enIyi, Number(process.hrtime.bigint() - bas) / 1e6);
}
console.log(`@iptv/xmltv: ${sayi} programmes, best of ${turlar}: ${enIyi.toFixed(1)} ms`);
