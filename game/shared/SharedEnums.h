#pragma once
// Enumerations shared by several parts of the runner framework, with the
// numbers the stored settings and designer data use.

namespace Corvane::Game {

enum class GUIState {
    MainMenu = 0,
    InGame = 1,
    EndGame = 2,
    Store = 3,
    Stats = 4,
    Pause = 5,
    Tutorial = 6,
    Missions = 7,
    Revive = 8,
    InGameMissions = 9,
    Inactive = 10,
};

enum class GameOverType { Wall = 0, JumpObstacle = 1, DuckObstacle = 2, Pit = 3, Quit = 4 };

enum class PowerUpTypes { DoubleCoin = 0, CoinMagnet = 1, Invincibility = 2, SpeedIncrease = 3, None = 4 };

// Three tracks of four values each: novice, competent, expert, complete.
enum class MissionType {
    NoviceRunner = 0,
    CompetentRunner = 1,
    ExpertRunner = 2,
    RunnerComplete = 3,
    NoviceCoinCollector = 4,
    CompetentCoinCollector = 5,
    ExpertCoinCollector = 6,
    CoinCollectorComplete = 7,
    NovicePlayCount = 8,
    CompetentPlayCount = 9,
    ExpertPlayCount = 10,
    PlayCountComplete = 11,
    None = 12,
};

enum class TutorialType { Jump = 0, Slide = 1, Strafe = 2, Attack = 3, Turn = 4, GoodLuck = 5 };

enum class SoundEffects {
    ObstacleCollisionSoundEffect = 0,
    CoinSoundEffect = 1,
    PowerUpSoundEffect = 2,
    GameOverSoundEffect = 3,
    GUITapSoundEffect = 4,
};

// Click types of menu buttons. The values without a name here have no action.
enum class ClickType {
    StartGame = 0,
    Stats = 1,
    EndGame = 2,
    Restart = 3,
    Restart2 = 4,
    Restart3 = 5,
    MainMenu = 6,
    MainMenuRestart = 7,
    Pause = 8,
    Resume = 9,
    Facebook = 18,
    creditski = 20,
    kocsi2 = 22,
    kocsi1 = 23,
    Mute = 24,
    pro = 25,
    Restart4 = 27,
    Restart5 = 28,
};

}  // namespace Corvane::Game

namespace Corvane::InfiniteObjects {

// Last is the number of kinds and sizes the per-kind arrays.
enum class ObjectType { Platform = 0, Scene = 1, Obstacle = 2, PowerUp = 3, Coin = 4, Last = 5 };

enum class CoinType { Primary = 0, Secondary = 1 };

enum class PlatformSlope { None = 0, Up = 1, Down = 2 };

}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

// Center is the track the player is on; Left and Right are the branches after
// a turn platform; Last is the number of locations.
enum class ObjectLocation { Center = 0, Left = 1, Right = 2, Last = 3 };

enum class SectionSelectionType { ProbabilityRandom = 0, ProbabilityLoop = 1, Linear = 2, None = 3 };

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::Player {

// The lane offset is the lane times the generator's slotDistance.
enum class SlotPosition { Left = -1, Center = 0, Right = 1 };

enum class AttackType { None = 0, Fixed = 1, Projectile = 2 };

}  // namespace Corvane::Player
