#pragma once
// Counts the library's live class factories and band objects, so that the
// host may unload the library only when none is left.

namespace rankvue::LiveObjects {

void FactoryCreated();
void FactoryDestroyed();
void BandCreated();
void BandDestroyed();
bool NoneLeft();

}  // namespace rankvue::LiveObjects
