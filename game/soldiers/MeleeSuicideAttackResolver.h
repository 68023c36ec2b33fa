#pragma once

// Ends an attacker after its suicide strike.
class MeleeSuicideAttackResolver {
public:
    virtual ~MeleeSuicideAttackResolver() = default;
    virtual void MeleeAttackSuicide() = 0;
};
