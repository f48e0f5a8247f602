#pragma once

#include <string>
#include <vector>

namespace Vostrel {

class JsonDocument;

// One costume of the catalogue: how the character looks in it and what it is called. Costume i
// is entry i of the catalogue; the saved record names costumes by that number.
struct CostumeScriptableObject {
    std::string Name;    // localization key
    std::string Sprite;  // picture key of the character in it
};

// The costume catalogue (costumes.json), in costume order. Costume 0 is the one every record
// starts with.
struct CostumeContent {
    // The saved list of owned costumes is bounded by this, so no record can grow without end.
    static constexpr int kMaxCostumes = 256;

    std::vector<CostumeScriptableObject> Costumes;

    int Count() const { return static_cast<int>(Costumes.size()); }
};

// {"Costumes": [{"Name": "...", "Sprite": "..."}, ...]}: 1 to 256 costumes, names and pictures
// not empty and each used once. "" on success, else one message naming the file, the JSON path
// and the problem.
std::string LoadCostumes(const JsonDocument& document, CostumeContent& out);

}  // namespace Vostrel
