#include "run/BotPlayer.h"

#include <algorithm>

#include "board/CubeExtension.h"
#include "board/CubePullingUtil.h"
#include "board/kinds/ChestCubes.h"
#include "board/kinds/GoldCubes.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/enemies/Mimic.h"
#include "combat/events/DungeonEvents.h"
#include "combat/events/EventAnswers.h"
#include "combat/status/SpiderWeb.h"
#include "combat/traps/Traps.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerRelic.h"
#include "platform/GameClock.h"
#include "platform/TypeTest.h"
#include "progress/GameDataManager.h"
#include "run/AskGoOrStopPopUp.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/HeadlessRun.h"
#include "run/TheDarker.h"

namespace Vostrel {

namespace {
constexpr std::uint64_t kBotStreamSalt = 0xB07B07B07B07B07Bull;
// The darkness is far enough to spend presses going round something.
constexpr float kDarknessFar = 12.0f;
// A detour that saves this many presses is worth it even with the darkness close.
constexpr int kDetourAlwaysSaves = 4;
// A woken mimic this near is run from.
constexpr int kMimicFleeRange = 4;
constexpr int kCarefulMimicFleeRange = 6;
}  // namespace

GameManager* BotRunView::Manager() const {
    return scene_.Manager;
}

Player* BotRunView::Character() const {
    return scene_.Character;
}

double BotRunView::GameSeconds() const {
    return clock_.Now().Seconds();
}

double BotRunView::RealSeconds() const {
    return clock_.RealNow().Seconds();
}

void BotPlayer::ChooseGameItems(GameDataManager& data) {
    BasicDataHelper& helper = data.GameDataHelper._BasicData;
    for (const GAMEITEME item : EnumMembers<GAMEITEME>()) {
        if (helper.GameItemDic[item] >= 1 && !helper.GameItemUsingDic[item]) {
            data.GameItemToggle(item);
        }
    }
}

std::string_view BotPolicyName(BotPolicy policy) {
    switch (policy) {
        case BotPolicy::STRAIGHT:
            return "straight";
        case BotPolicy::CAREFUL:
            return "careful";
        case BotPolicy::BASELINE:
            break;
    }
    return "baseline";
}

std::optional<BotPolicy> ParseBotPolicy(std::string_view name) {
    for (const BotPolicy policy : {BotPolicy::BASELINE, BotPolicy::STRAIGHT, BotPolicy::CAREFUL}) {
        if (BotPolicyName(policy) == name) {
            return policy;
        }
    }
    return std::nullopt;
}

BotPlayer::BotPlayer(std::uint64_t runSeed, BotPolicy policy)
    : policy_(policy), random_(runSeed ^ kBotStreamSalt) {}

double BotPlayer::NextPressTime(double now, bool hurry) {
    return now + random_.Range(kMinPressSeconds, hurry ? kFleePressSeconds : kMaxPressSeconds);
}

bool BotPlayer::TrapWouldHurt(const Trap& trap, DIRECT move) {
    // The side of the trap that the press meets.
    const DIRECT side = move == DIRECT::LEFT    ? DIRECT::RIGHT
                        : move == DIRECT::RIGHT ? DIRECT::LEFT
                                                : DIRECT::UP;
    if (const auto* cactus = dynamic_cast<const Trap_Cactus*>(&trap)) {
        return cactus->_Direction == side;
    }
    if (const auto* thorn = dynamic_cast<const Trap_SideThorn*>(&trap)) {
        return std::find(thorn->_Direction.begin(), thorn->_Direction.end(), side) !=
               thorn->_Direction.end();
    }
    if (const auto* upDown = dynamic_cast<const Trap_UpDownThorn*>(&trap)) {
        return upDown->IsUp;
    }
    return false;
}

int BotPlayer::CombatPressesFor(const Cube* cube, DIRECT move) {
    // A web costs the presses of its puzzle; a trap that would hurt is worth a detour, one
    // that would not breaks like dirt.
    if (cube == nullptr) {
        return 0;
    }
    if (IsA<SpiderWeb>(*cube)) {
        return 5;
    }
    if (IsA<Trap>(*cube)) {
        return TrapWouldHurt(*static_cast<const Trap*>(cube), move) ? 8 : 1;
    }
    return 0;
}

std::optional<RunInput> BotPlayer::DecideEvent(const BotRunView& run) {
    GameManager* manager = run.Manager();
    if (manager == nullptr || manager->_CubeFunctionParent == nullptr) {
        return std::nullopt;
    }
    DungeonEventBase* event = CombatAnswers::OpenEvent(*manager->_CubeFunctionParent);
    if (event == nullptr) {
        return std::nullopt;
    }
    const double now = run.RealSeconds();
    if (eventThinkUntil_ < 0.0) {
        eventThinkUntil_ = now + random_.Range(kMinThinkSeconds, kMaxThinkSeconds);
        return std::nullopt;
    }
    if (now < eventThinkUntil_) {
        return std::nullopt;
    }
    eventThinkUntil_ = -1.0;
    Player* player = run.Character();
    const bool careful = policy_ == BotPolicy::CAREFUL;
    // The careful player risks hit points only when nearly whole.
    const int healthyTenths = careful ? 8 : 6;
    const bool healthy =
        player != nullptr && player->Hp * 10 > player->MaxHp.Value() * healthyTenths;
    RunInput input;
    input.frame = run.FrameCount();
    input.kind = RunInput::Kind::EVENT;
    if (careful && dynamic_cast<Event_Angel*>(event) == nullptr &&
        dynamic_cast<Event_Devil*>(event) == nullptr) {
        // A wheel can strike as well as give: the careful player walks away from it.
        input.choice = std::max(0, CombatAnswers::ChoiceCount(*event) - 1);
    } else if (dynamic_cast<Event_Angel*>(event) != nullptr) {
        input.choice = healthy ? 1 : 0;  // a relic when healthy, else the heal
    } else if (dynamic_cast<Event_Devil*>(event) != nullptr) {
        input.choice = healthy ? 1 : 2;  // pay in hit points when it can, else walk away
    } else {
        input.choice = 0;  // spin
    }
    return input;
}

std::optional<DIRECT> BotPlayer::HeldPress(const BotRunView& run) {
    Player* player = run.Character();
    GameManager* manager = run.Manager();
    if (player == nullptr || player->CantMoveEList.empty()) {
        return std::nullopt;
    }
    DIRECT wanted = DIRECT::DOWN;
    if (manager != nullptr && manager->_CubeFunctionParent != nullptr) {
        CombatAnswers::WebPress(*manager->_CubeFunctionParent, wanted);
    }
    return wanted;
}

int BotPlayer::EnemyPressesFor(const Enemy& enemy, int attack) {
    if (attack <= 0) {
        return 99;
    }
    return std::max(1, (enemy.Hp + attack - 1) / attack);
}

const Mimic* BotPlayer::ChasingMimic(const CubePullingUtil& board, const CubeLocation& at,
                                     int range) {
    if (Mimic::WokenCount() == 0) {
        return nullptr;  // no mimic is awake: most of a run
    }
    const Mimic* nearest = nullptr;
    int nearestDistance = range + 1;
    // A mimic on the chase is held in the window: the cheap question passes over the other
    // cubes before their order or type is looked at.
    const auto held = [](const Cube& cube) { return cube.NeverLeavesWindow(); };
    for (Cube* cube : board.GetAroundCube(range, at, held)) {
        const auto* mimic = dynamic_cast<const Mimic*>(cube);
        if (mimic == nullptr || !mimic->StartMiMic) {
            continue;
        }
        const int distance = CubeExtension::GetLocationDistance(mimic->Cells(), at);
        if (distance < nearestDistance) {
            nearest = mimic;
            nearestDistance = distance;
        }
    }
    return nearest;
}

DIRECT BotPlayer::FleeMimic(const CubePullingUtil& board, const CubeLocation& at,
                            const Mimic& mimic, int attack) {
    const int now = CubeExtension::GetLocationDistance(mimic.Cells(), at);
    DIRECT best = DIRECT::DOWN;
    int bestScore = -1000;
    for (DIRECT direct : {DIRECT::DOWN, DIRECT::LEFT, DIRECT::RIGHT}) {
        const CubeLocation next = at.Moved(direct);
        const Cube* there = board.GetCubeByLocation(next);
        if (there == &mimic) {
            continue;
        }
        // A cell that takes one press is entered at once; one that takes more holds the
        // character where it is while the mimic comes on.
        const int presses = PressesFor(there, attack, direct);
        const int score = presses <= 1 ? 2 * CubeExtension::GetLocationDistance(mimic.Cells(), next)
                                       : 2 * now - presses;
        if (score > bestScore) {
            best = direct;
            bestScore = score;
        }
    }
    return best;
}

std::optional<BotPlayer::Detour> BotPlayer::BestDetour(const CubePullingUtil& board,
                                                       const CubeLocation& at, int attack,
                                                       std::optional<DIRECT> only) {
    std::optional<Detour> best;
    for (DIRECT side : {DIRECT::LEFT, DIRECT::RIGHT}) {
        if (only && side != *only) {
            continue;
        }
        int walk = 0;
        CubeLocation cell = at;
        for (int k = 1; k <= kDetourReach; ++k) {
            cell = cell.Moved(side);
            walk += std::max(1, PressesFor(board.GetCubeByLocation(cell), attack, side));
            const int total =
                walk + std::max(1, PressesFor(board.GetCubeByLocation(cell.Moved(DIRECT::DOWN)),
                                              attack, DIRECT::DOWN));
            if (!best || total < best->presses) {
                best = Detour{side, total};
            }
        }
    }
    return best;
}

int BotPlayer::PressesFor(const Cube* cube, int attack, DIRECT move) {
    if (cube == nullptr) {
        return 0;
    }
    // Asked of every cell along a detour: the kind is told by type, once per class (and once
    // told, the plain downcast is sound).
    if (IsA<Enemy>(*cube)) {
        return EnemyPressesFor(*static_cast<const Enemy*>(cube), attack);
    }
    if (const int combat = CombatPressesFor(cube, move); combat > 0) {
        return combat;
    }
    if (IsA<Cube_Chest_Etc>(*cube) || IsA<Cube_Chest_Relic>(*cube)) {
        return 2;
    }
    return 1;
}

int BotPlayer::RelicValue(std::string_view id, Player* player) {
    // What each relic is worth to a player who digs down as fast as it can: strikes on the
    // way down and the darkness's pace first, then staying alive, then the rest. Marble relics
    // are worth nothing without a marble.
    struct Worth {
        std::string_view id;
        int value;
        bool keepsAlive;
        bool needsMarble;
    };
    static constexpr Worth kWorth[] = {
        {"Hammer", 9, false, false},         {"GoldTrinket", 9, false, false},
        {"Ammo", 8, false, false},           {"Sider", 7, false, false},
        {"HeartBag", 7, true, false},        {"GoldenArmor", 6, true, false},
        {"BurningAx", 6, false, false},      {"ArrowMaster", 6, false, false},
        {"LaserMaster", 6, false, false},    {"ShieldMaster", 6, true, false},
        {"FossilizedHelix", 6, true, false}, {"Penerater", 5, false, false},
        {"GoldJewel", 5, false, false},      {"BlueMushroom", 5, false, false},
        {"WizardHat", 5, true, false},       {"DevilWing", 5, false, false},
        {"MagicStick", 5, false, false},     {"BarrierMaster", 5, true, false},
        {"IronHelmet", 4, true, false},      {"Clover", 4, true, false},
        {"Cherry", 4, true, false},          {"GiantHunter", 4, false, false},
        {"Necromicon", 4, false, false},     {"WhiteMushroom", 4, false, false},
        {"Torch", 3, true, false},           {"Pearl", 3, false, false},
        {"SilverTinket", 3, false, false},   {"YellowMushroom", 3, false, false},
        {"DarkMushroom", 3, false, false},   {"Harp", 3, false, false},
        {"Scope", 3, false, false},          {"AmmoniteFossil", 2, false, true},
        {"CoralReefFossil", 2, false, true}, {"FishFossil", 2, false, true},
        {"Icosahedron", 2, false, true},
    };
    const bool hurt = player != nullptr && player->Hp * 2 < player->MaxHp.Value();
    const bool marbles = player != nullptr && (player->_PlayerEquipment->_FirstMarble != nullptr ||
                                               player->_PlayerEquipment->_SecondMarble != nullptr);
    for (const Worth& worth : kWorth) {
        if (worth.id == id) {
            if (worth.needsMarble && !marbles) {
                return 0;
            }
            return worth.value + (hurt && worth.keepsAlive ? 3 : 0);
        }
    }
    return 3;  // a relic the bot has no opinion of
}

int BotPlayer::ChooseOffer(const BotRunView& run) const {
    const Game_LevelUpPopUp* levelUp = run.Scene().LevelUp;
    Player* player = run.Character();
    int best = 0;
    int bestScore = 0;
    for (int i = 0; i < Game_LevelUpPopUp::kReels; ++i) {
        const RelicScriptableObject* offer =
            levelUp->RelicScriptableObjAr[static_cast<std::size_t>(i)];
        if (offer == nullptr) {
            continue;
        }
        // Each level already held makes the next one worth a little less.
        const int held = player != nullptr ? player->_PlayerRelic->HeldLevel(offer) : 0;
        const int score = RelicValue(offer->Id, player) - held;
        if (i == 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::optional<RunInput> BotPlayer::DecideChoice(const BotRunView& run) {
    const double now = run.RealSeconds();
    Game_LevelUpPopUp* levelUp = run.Scene().LevelUp;
    AskGoOrStopPopUp* question = run.Scene().GoOrStop;
    const bool choosing = levelUp != nullptr && levelUp->ActiveSelf() && levelUp->CanChoose();
    const bool asked = question != nullptr && question->ActiveSelf();
    if (!choosing && !asked) {
        thinkUntil_ = -1.0;
        return std::nullopt;
    }
    if (thinkUntil_ < 0.0) {
        thinkUntil_ = now + random_.Range(kMinThinkSeconds, kMaxThinkSeconds);
        return std::nullopt;
    }
    if (now < thinkUntil_) {
        return std::nullopt;
    }
    thinkUntil_ = -1.0;
    RunInput input;
    input.frame = run.FrameCount();
    if (asked) {
        Player* player = run.Character();
        // Baseline stops only below a fifth of its hit points, the careful player below half.
        const int hurtTenths = policy_ == BotPolicy::CAREFUL ? 5 : 2;
        const bool hurt = player != nullptr && player->Hp * 10 < player->MaxHp.Value() * hurtTenths;
        input.kind = hurt ? RunInput::Kind::STOP : RunInput::Kind::GO;
    } else {
        input.kind = RunInput::Kind::CHOOSE;
        input.choice = ChooseOffer(run);
    }
    return input;
}

std::optional<RunInput> BotPlayer::DecideMove(const BotRunView& run) {
    const double now = run.GameSeconds();
    if (nextPressAt_ < 0.0) {
        nextPressAt_ = NextPressTime(now, false);
        return std::nullopt;
    }
    if (now < nextPressAt_) {
        return std::nullopt;
    }
    nextPressAt_ = NextPressTime(now, false);

    Player* player = run.Character();
    GameManager* manager = run.Manager();
    RunInput input;
    input.frame = run.FrameCount();
    input.kind = RunInput::Kind::DOWN;
    if (player == nullptr || manager == nullptr || manager->_CubePullingUtil == nullptr) {
        return input;
    }
    if (std::optional<DIRECT> held = HeldPress(run)) {
        if (policy_ == BotPolicy::CAREFUL) {
            // Held near the darkness, a careful player taps as fast as they can.
            nextPressAt_ = NextPressTime(now, true);
        }
        input.kind = *held == DIRECT::LEFT    ? RunInput::Kind::LEFT
                     : *held == DIRECT::RIGHT ? RunInput::Kind::RIGHT
                                              : RunInput::Kind::DOWN;
        return input;
    }
    if (policy_ == BotPolicy::STRAIGHT) {
        return input;
    }
    const bool careful = policy_ == BotPolicy::CAREFUL;
    const CubePullingUtil& board = *manager->_CubePullingUtil;
    const CubeLocation at = player->location;
    const int attack = player->AttackPower.Value();
    if (const Mimic* mimic =
            ChasingMimic(board, at, careful ? kCarefulMimicFleeRange : kMimicFleeRange)) {
        const DIRECT away = FleeMimic(board, at, *mimic, attack);
        // Running from it, a player taps as fast as they can.
        nextPressAt_ = NextPressTime(now, true);
        input.kind = away == DIRECT::LEFT    ? RunInput::Kind::LEFT
                     : away == DIRECT::RIGHT ? RunInput::Kind::RIGHT
                                             : RunInput::Kind::DOWN;
        lastSide_.reset();
        sideSteps_ = 0;
        return input;
    }
    const int straight = std::max(
        1, PressesFor(board.GetCubeByLocation(at.Moved(DIRECT::DOWN)), attack, DIRECT::DOWN));
    const float darkness =
        manager->_Darker != nullptr ? manager->_Darker->HeightAboveCharacter() : 100.0f;
    // Going round is worth it for a slow cube, with the darkness far or the saving large, and
    // not back and forth.
    if (straight >= 3 && sideSteps_ < kDetourReach) {
        if (const std::optional<Detour> detour = BestDetour(board, at, attack, lastSide_);
            detour && detour->presses + 1 < straight &&
            (careful || darkness > kDarknessFar ||
             detour->presses + kDetourAlwaysSaves <= straight)) {
            lastSide_ = detour->side;
            ++sideSteps_;
            input.kind =
                detour->side == DIRECT::LEFT ? RunInput::Kind::LEFT : RunInput::Kind::RIGHT;
            return input;
        }
    }
    lastSide_.reset();
    sideSteps_ = 0;
    return input;
}

std::optional<RunInput> BotPlayer::Decide(HeadlessRun& run) {
    return Decide(run.BotView());
}

std::optional<RunInput> BotPlayer::Decide(const BotRunView& run) {
    if (run.Ended()) {
        return std::nullopt;
    }
    if (std::optional<RunInput> choice = DecideChoice(run)) {
        return choice;
    }
    if (std::optional<RunInput> answer = DecideEvent(run)) {
        return answer;
    }
    // While anything holds the run, nothing to press.
    GameManager* manager = run.Manager();
    if (run.Clock().TimeScale() < 0.5f || manager == nullptr || manager->IsGameOvered) {
        return std::nullopt;
    }
    return DecideMove(run);
}

RunResult PlayRun(HeadlessRun& run, BotPlayer* bot, const std::vector<RunInput>* replay,
                  std::vector<RunInput>* record, double maxGameSeconds, double maxStalledSeconds) {
    // A run whose game clock stands still or crawls (a choice no recorded input answers, a
    // slow motion that never lifts) would take forever to reach maxGameSeconds: once its frames
    // are that far ahead of its game time it is called off.
    std::size_t next = 0;
    while (!run.Ended() && run.GameSeconds() < maxGameSeconds) {
        if (replay != nullptr) {
            while (next < replay->size() && (*replay)[next].frame <= run.FrameCount()) {
                run.Apply((*replay)[next]);
                ++next;
                if (run.Ended()) {
                    break;
                }
            }
        } else if (bot != nullptr) {
            if (std::optional<RunInput> input = bot->Decide(run)) {
                if (run.Apply(*input) && record != nullptr) {
                    record->push_back(*input);
                }
            }
        }
        if (run.Ended()) {
            break;
        }
        run.Frame();
        if (run.RealSeconds() - run.GameSeconds() > maxStalledSeconds) {
            RunResult result = run.Result();
            result.end = "stalled";
            return result;
        }
    }
    return run.Result();
}

}  // namespace Vostrel
