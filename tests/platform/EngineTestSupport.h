#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameClock.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Vostrel::Testing {

// What happened, in order, as "name.Handler" lines.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
};

// A scene object that writes its lifecycle into a journal and runs optional hooks, so a test
// can make it do things from inside its own handlers.
class Probe : public GameObject {
public:
    Probe(std::string name, Journal* journal, bool journalFrames = false)
        : GameObject(std::move(name)), journal_(journal), journalFrames_(journalFrames) {}

    std::function<void(Probe&)> onAwake, onEnable, onDisable, onStart, onUpdate, onFixedUpdate,
        onLateUpdate, onDestroy;
    std::function<void(Probe&, GameObject&)> onTriggerEnter, onTriggerExit;
    int updates = 0;
    int fixedUpdates = 0;

    using GameObject::StartRoutine;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void Start() override { Note("Start", onStart); }
    void Update(float) override {
        ++updates;
        NoteFrame("Update", onUpdate);
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        NoteFrame("FixedUpdate", onFixedUpdate);
    }
    void LateUpdate() override { NoteFrame("LateUpdate", onLateUpdate); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnTriggerEnter(GameObject& other) override {
        Add("OnTriggerEnter(" + other.Name() + ")");
        if (onTriggerEnter) {
            onTriggerEnter(*this, other);
        }
    }
    void OnTriggerExit(GameObject& other) override {
        Add("OnTriggerExit(" + other.Name() + ")");
        if (onTriggerExit) {
            onTriggerExit(*this, other);
        }
    }

private:
    void Add(const std::string& what) {
        if (journal_ != nullptr) {
            journal_->Add(Name() + "." + what);
        }
    }
    void Note(const char* what, const std::function<void(Probe&)>& hook) {
        Add(what);
        if (hook) {
            hook(*this);
        }
    }
    void NoteFrame(const char* what, const std::function<void(Probe&)>& hook) {
        if (journalFrames_) {
            Add(what);
        }
        if (hook) {
            hook(*this);
        }
    }

    Journal* journal_;
    bool journalFrames_;
};

// A scene on a clock of its own, ticked by hand with a fixed frame. The journal is declared
// first so that it outlives the scene, whose teardown still writes to it.
struct SceneFixture {
    Journal journal;
    GameClock clock;
    Scene scene{"Test", clock};

    void Frames(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(seconds);
        }
    }
};

}  // namespace Vostrel::Testing
