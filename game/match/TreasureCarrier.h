#pragma once

// A soldier that may carry treasure, as the tutorial asks of it: an interface here so that the gate's
// hints need not know the soldiers' own types.
class TreasureCarrier {
public:
    virtual ~TreasureCarrier() = default;
    // Whether it came with treasure; hiding the treasure as it joins keeps it true.
    virtual bool HasTreasure() const = 0;
};
