#pragma once
// Counts the library's live class factories, band objects and query
// workers, so that the host may unload the library only when none is left.
// A worker counts until its last use of the library's data: one that
// outlived its band's stop wait still runs the library's code.

namespace rankvue::LiveObjects {

void FactoryCreated();
void FactoryDestroyed();
void BandCreated();
void BandDestroyed();
void WorkerStarted();
void WorkerEnded();
bool NoneLeft();

}  // namespace rankvue::LiveObjects
