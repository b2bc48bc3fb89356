#pragma once

// Hands the town's services to the lower layers' link slots: the Java bridge's incoming calls
// (buyFailed, buySucceed, setDeviceInfo) and the shop-list clean-up of the purge sequence.
void installTownLinks();
