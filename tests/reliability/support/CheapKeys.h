#pragma once

namespace tavorin::test {

// Makes the key derivation of every keyed file this process opens or creates from now on cheap.
// Deriving the back office's key costs a good part of a second by design; a week of reloads opens the
// file ten thousand times. The cipher and the key checks stay those of a real office, but a file made
// under cheap keys opens only under cheap keys, so every process that shares it must call this.
void useCheapKeyDerivation();

} // namespace tavorin::test
