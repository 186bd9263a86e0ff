#include "rankplugin/LiveObjects.h"

#include <atomic>

namespace rankvue::LiveObjects {
namespace {

std::atomic<long> liveFactories{0};
std::atomic<long> liveBands{0};
std::atomic<long> liveWorkers{0};

}  // namespace

void FactoryCreated() { ++liveFactories; }
void FactoryDestroyed() { --liveFactories; }
void BandCreated() { ++liveBands; }
void BandDestroyed() { --liveBands; }
void WorkerStarted() { ++liveWorkers; }
void WorkerEnded() { --liveWorkers; }
bool NoneLeft() { return liveFactories.load() == 0 && liveBands.load() == 0 && liveWorkers.load() == 0; }

}  // namespace rankvue::LiveObjects
