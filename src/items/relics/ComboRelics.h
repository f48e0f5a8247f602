#pragma once

#include "items/Relic.h"

namespace Vostrel {

// Relics that grow a stat with every full hundred of combo and give it all back when the combo
// breaks. The gain per hundred is Lv x PerHundred().
class ComboStatRelic : public Relic {
public:
    using Relic::Relic;

    // Hundreds of combo already counted.
    int ComboMul = 0;

    void Set() override;
    void UpCombo();
    void FailCombo();
    // What the relic has added and not yet taken back.
    int Total() const { return total_; }

protected:
    virtual int PerHundred() const = 0;
    virtual void Add(int amount) = 0;
    virtual void TakeBack(int amount) = 0;

private:
    int total_ = 0;
};

// Attack's whole multiple + 7 Lv percent a hundred.
class BlueMushroom : public ComboStatRelic {
public:
    static constexpr const char* kTemplateName = "BlueMushroom";
    BlueMushroom() : ComboStatRelic(kTemplateName) {}
    int WholeAddAttackPower() const { return Total(); }

protected:
    int PerHundred() const override { return 7; }
    void Add(int amount) override;
    void TakeBack(int amount) override;
};

// Critical damage + 5 Lv points a hundred.
class DarkMushroom : public ComboStatRelic {
public:
    static constexpr const char* kTemplateName = "DarkMushroom";
    DarkMushroom() : ComboStatRelic(kTemplateName) {}
    int WholeAddCriticalMulPerc() const { return Total(); }

protected:
    int PerHundred() const override { return 5; }
    void Add(int amount) override;
    void TakeBack(int amount) override;
};

// Critical chance + 7 Lv points a hundred.
class WhiteMushroom : public ComboStatRelic {
public:
    static constexpr const char* kTemplateName = "WhiteMushroom";
    WhiteMushroom() : ComboStatRelic(kTemplateName) {}
    int WholeAddCriticalPerc() const { return Total(); }

protected:
    int PerHundred() const override { return 7; }
    void Add(int amount) override;
    void TakeBack(int amount) override;
};

// Every combo that reaches a multiple of 100 heals MaxHp / 20 x Lv.
class Cherry : public Relic {
public:
    static constexpr const char* kTemplateName = "Cherry";
    Cherry() : Relic(kTemplateName) {}
    void Set() override;
    void UpCombo();
};

// One combo step in three jumps Lv further.
class Harp : public Relic {
public:
    static constexpr const char* kTemplateName = "Harp";
    Harp() : Relic(kTemplateName) {}
    void Set() override;
    void UpCombo();
};

}  // namespace Vostrel
