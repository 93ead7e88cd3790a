#pragma once

namespace zarvo {

// Makes the C library's allocator merge each small freed block as it is freed. By default it
// keeps them aside and merges them all at once, holding the lock of the heap they came from, at
// the next large request made there: after a list of 50,000 entries read by the catalog worker
// was released, the worker's next read held its heap's lock for 30 to 50 ms while the
// user-interface thread waited for it. The app entry calls it; a no-op where the allocator does
// not defer.
void kucukBloklariHemenBirlestir();

} // namespace zarvo
