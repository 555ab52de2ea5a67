#pragma once

namespace game {

// What the stages share across scenes. One per process, made on first use, never
// saved: every launch starts from these values.
class GameManager {
public:
    static GameManager& Instance();
    static bool exists();
    // Tests only: forget the instance so the next Instance() starts afresh.
    static void destroyForTests();

    // Back to the initial values (the final showcase's home and replay).
    void reset() { *this = GameManager(); }
    bool atInitialValues() const { return *this == GameManager(); }
    friend bool operator==(const GameManager&, const GameManager&) = default;

    int BikeClr = 3; // 1 blue, 2 green, 3 pink, 4 red
    int enginePart = 1;
    int index = 1;
    bool Items = false;
    bool Stop1s = false;
    bool Stop2s = false;
    bool Wranch1 = false, Wranch2 = false;
    bool Drill1 = false, Drill2 = false, Drill3 = false;
    bool Hammer1 = false, Hammer2 = false, Hammer3 = false, Hammer4 = false, Hammer5 = false;
    int bikeCO = 1;

private:
    GameManager() = default;
};

} // namespace game
