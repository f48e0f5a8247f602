#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/CubeLocation.h"

namespace Vostrel {

// Coarse kind carried by a cube record. Shown and saved, but nothing decides by it.
enum class CUBEDATATYPE : std::int32_t {
    NONE = 0,
    ETC = 1,
    ENEMY_NORMAL = 2,
    ENEMY_ELITE = 3,
    ENEMY_BOSS = 4,
    UNKNOWN = 5,
    REST = 6,
    CHEST = 7,
};

struct CubeScriptableObj;

// Equality of two short texts (slugs) without a library call: the board compares slugs of a
// few letters on every placement.
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    // Overlapping word compares: the first and the last bytes of each, never past the end.
    auto word8 = [](const char* p) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, 8);
        return w;
    };
    auto word4 = [](const char* p) {
        std::uint32_t w = 0;
        std::memcpy(&w, p, 4);
        return w;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (word8(a.data() + i) != word8(b.data() + i)) {
                return false;
            }
        }
        return word8(a.data() + n - 8) == word8(b.data() + n - 8);
    }
    if (n >= 4) {
        return word4(a.data()) == word4(b.data()) &&
               word4(a.data() + n - 4) == word4(b.data() + n - 4);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// The per-class settings of a cube template ("Rows": 50 for a small portal, the pick-up kinds of
// a chest). Values were checked against the class's schema when the content was loaded, so a
// reader asks for what its class declares and gets the authored value or its own fallback.
class CubeParams {
public:
    using Value = std::variant<std::int64_t, double, bool, std::string>;

    void Set(std::string key, Value value) { values_[std::move(key)] = std::move(value); }
    // Another cube kind named by a parameter, resolved when the content was loaded.
    void SetCube(std::string key, const CubeScriptableObj* cube) { cubes_[std::move(key)] = cube; }
    // A list of other cube kinds named by a parameter (an enemy that dies into one of several
    // pick-ups), resolved when the content was loaded; in the authored order.
    void SetCubeList(std::string key, std::vector<const CubeScriptableObj*> cubes) {
        cubeLists_[std::move(key)] = std::move(cubes);
    }

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    double GetNumber(std::string_view key, double fallback = 0.0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    // `target = GetString(key, target)` without the copies: a kind's texts are read into the
    // same fields on every placement.
    void ReadString(std::string_view key, std::string& target) const;
    const CubeScriptableObj* GetCube(std::string_view key) const;
    // Empty when the parameter is missing.
    const std::vector<const CubeScriptableObj*>& GetCubeList(std::string_view key) const;

    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

private:
    const Value* FindValue(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, const CubeScriptableObj*, std::less<>> cubes_;
    std::map<std::string, std::vector<const CubeScriptableObj*>, std::less<>> cubeLists_;
};

// The authored description of one cube kind, with the template the window builds its objects
// from. One record per kind lives in the loaded content; everything else points at it.
struct CubeScriptableObj {
    std::int32_t size = 1;   // edge of the block in cells: 1, 2 or 3
    std::string objectslug;  // unique key of the kind; pools and remembered records use it
    std::string Resource;    // name of the object template the window creates for this kind

    // The template: which cube class it instantiates and what that object starts with.
    std::string ClassName = "None";
    std::string SpriteKey;                  // the main sprite of the cube
    std::int32_t MinimalDestroyRange = -1;  // -1: leaves the window with its cells
    // The record a cube of this kind starts with when it is placed without one.
    CUBEDATATYPE _type = CUBEDATATYPE::NONE;
    float explosionForce = 1.0f;
    float explosionRadius = 1.0f;
    float explosionUpward = 1.0f;
    CubeParams Params;
};

// The record of one live cube, kept by the cube object that currently shows it.
struct CubeData {
    std::string cubeslug = "None";
    std::string setdata;  // free text, not interpreted
    CUBEDATATYPE _type = CUBEDATATYPE::NONE;
    float explosionForce = 1.0f;
    float explosionRadius = 1.0f;
    float explosionUpward = 1.0f;
    // The cells the cube covers, anchor first, in block order; empty while off the board.
    std::vector<CubeLocation> CubeLocationLists;
    std::int32_t CubeSize = 0;  // not interpreted

    friend bool operator==(const CubeData&, const CubeData&) = default;
};

// What the window remembers of a cube that left it, so the same cube comes back when the
// character returns.
struct SlugWighData {
    std::string CubeSlug;
    CubeData _CubeData;

    SlugWighData() = default;
    explicit SlugWighData(const CubeData& data) : CubeSlug(data.cubeslug), _CubeData(data) {}
};

}  // namespace Vostrel
