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
#include "items/PlayerRelic.h"
#include "platform/GameClock.h"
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
}  // namespace

void BotPlayer::ChooseGameItems(GameDataManager& data) {
    BasicDataHelper& helper = data.GameDataHelper._BasicData;
    for (const GAMEITEME item : EnumMembers<GAMEITEME>()) {
        if (helper.GameItemDic[item] >= 1 && !helper.GameItemUsingDic[item]) {
            data.GameItemToggle(item);
        }
    }
}

BotPlayer::BotPlayer(std::uint64_t runSeed) : random_(runSeed ^ kBotStreamSalt) {}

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
    if (dynamic_cast<const SpiderWeb*>(cube) != nullptr) {
        return 5;
    }
    if (const auto* trap = dynamic_cast<const Trap*>(cube)) {
        return TrapWouldHurt(*trap, move) ? 8 : 1;
    }
    return 0;
}

std::optional<RunInput> BotPlayer::DecideEvent(HeadlessRun& run) {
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
    const bool healthy = player != nullptr && player->Hp * 10 > player->MaxHp.Value() * 6;
    RunInput input;
    input.frame = run.FrameCount();
    input.kind = RunInput::Kind::EVENT;
    if (dynamic_cast<Event_Angel*>(event) != nullptr) {
        input.choice = healthy ? 1 : 0;  // a relic when healthy, else the heal
    } else if (dynamic_cast<Event_Devil*>(event) != nullptr) {
        input.choice = healthy ? 1 : 2;  // pay in hit points when it can, else walk away
    } else {
        input.choice = 0;  // spin
    }
    return input;
}

std::optional<DIRECT> BotPlayer::HeldPress(HeadlessRun& run) {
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
    const Mimic* nearest = nullptr;
    int nearestDistance = range + 1;
    for (Cube* cube : board.GetAroundCube(range, at)) {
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
    if (const auto* enemy = dynamic_cast<const Enemy*>(cube)) {
        return EnemyPressesFor(*enemy, attack);
    }
    if (const int combat = CombatPressesFor(cube, move); combat > 0) {
        return combat;
    }
    if (dynamic_cast<const Cube_Chest_Etc*>(cube) != nullptr ||
        dynamic_cast<const Cube_Chest_Relic*>(cube) != nullptr) {
        return 2;
    }
    return 1;
}

int BotPlayer::ChooseOffer(HeadlessRun& run) const {
    const Game_LevelUpPopUp* levelUp = run.Scene().LevelUp;
    const Player* player = run.Character();
    int best = 0;
    int bestScore = 0;
    for (int i = 0; i < Game_LevelUpPopUp::kReels; ++i) {
        const RelicScriptableObject* offer =
            levelUp->RelicScriptableObjAr[static_cast<std::size_t>(i)];
        if (offer == nullptr) {
            continue;
        }
        // A relic held at a lower level gains more from another level; Sider helps digging.
        const int held = player != nullptr ? player->_PlayerRelic->HeldLevel(offer) : 0;
        const int score = -2 * held + (offer->Id == "Sider" ? 1 : 0);
        if (i == 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::optional<RunInput> BotPlayer::DecideChoice(HeadlessRun& run) {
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
        const bool hurt = player != nullptr && player->Hp * 5 < player->MaxHp.Value();
        input.kind = hurt ? RunInput::Kind::STOP : RunInput::Kind::GO;
    } else {
        input.kind = RunInput::Kind::CHOOSE;
        input.choice = ChooseOffer(run);
    }
    return input;
}

std::optional<RunInput> BotPlayer::DecideMove(HeadlessRun& run) {
    const double now = run.GameSeconds();
    if (nextPressAt_ < 0.0) {
        nextPressAt_ = now + random_.Range(kMinPressSeconds, kMaxPressSeconds);
        return std::nullopt;
    }
    if (now < nextPressAt_) {
        return std::nullopt;
    }
    nextPressAt_ = now + random_.Range(kMinPressSeconds, kMaxPressSeconds);

    Player* player = run.Character();
    GameManager* manager = run.Manager();
    RunInput input;
    input.frame = run.FrameCount();
    input.kind = RunInput::Kind::DOWN;
    if (player == nullptr || manager == nullptr || manager->_CubePullingUtil == nullptr) {
        return input;
    }
    if (std::optional<DIRECT> held = HeldPress(run)) {
        input.kind = *held == DIRECT::LEFT    ? RunInput::Kind::LEFT
                     : *held == DIRECT::RIGHT ? RunInput::Kind::RIGHT
                                              : RunInput::Kind::DOWN;
        return input;
    }
    const CubePullingUtil& board = *manager->_CubePullingUtil;
    const CubeLocation at = player->location;
    const int attack = player->AttackPower.Value();
    if (const Mimic* mimic = ChasingMimic(board, at, kMimicFleeRange)) {
        const DIRECT away = FleeMimic(board, at, *mimic, attack);
        // Running from it, a player taps as fast as they can.
        nextPressAt_ = now + random_.Range(kMinPressSeconds, kFleePressSeconds);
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
            (darkness > kDarknessFar || detour->presses + kDetourAlwaysSaves <= straight)) {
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
                  std::vector<RunInput>* record, double maxGameSeconds) {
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
    }
    return run.Result();
}

}  // namespace Vostrel
