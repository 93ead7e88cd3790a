// The JavaScript peer of the guide load for bench/yan_yana: reads, inflates and parses the gzip
// guide once. Usage: node bench/xmltv_karsilastir.mjs DIR/rehber.xml.gz
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { parseXmltv } from '@iptv/xmltv';

const xml = gunzipSync(readFileSync(process.argv[2])).toString('utf8');
console.log(`${parseXmltv(xml).programmes.length} programmes`);
