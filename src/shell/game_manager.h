#pragma once
#include <string>

namespace game {

// What the stages share across scenes. One per process, made on first use, never
// saved: every launch starts from these values.
class GameManager {
public:
    static GameManager& Instance();
    static bool exists();
    // Tests only: forget the instance so the next Instance() starts afresh.
    static void destroyForTests();
    // A copy holding the initial values (not the instance).
    static GameManager initial() { return GameManager(); }

    // Back to the initial values (the final showcase's home and replay).
    void reset() { *this = GameManager(); }
    bool atInitialValues() const { return *this == GameManager(); }
    friend bool operator==(const GameManager&, const GameManager&) = default;

    int BikeClr = 3; // 1 blue, 2 green, 3 pink, 4 red
    // The bikes collection's picture of a colour ("PinkBike"); empty for none.
    static std::string bikeSprite(int bikeClr);
    int enginePart = 1;
    int index = 1;
    bool Items = false;
    bool Stop1s = false;
    bool Stop2s = false;
    bool Wranch1 = false, Wranch2 = false;
    bool Drill1 = false, Drill2 = false, Drill3 = false;
    bool Hammer1 = false, Hammer2 = false, Hammer3 = false, Hammer4 = false, Hammer5 = false;
    int bikeCO = 1;

    // Every field with its exact name, the one list the state dump and the tests
    // read: visit(name, field) for each, in the order above. (game_manager.cpp
    // stops the build when a field is missing here.)
    template <class Self, class Visit> static constexpr void forEachField(Self& g, Visit&& visit) {
        visit("BikeClr", g.BikeClr);
        visit("enginePart", g.enginePart);
        visit("index", g.index);
        visit("Items", g.Items);
        visit("Stop1s", g.Stop1s);
        visit("Stop2s", g.Stop2s);
        visit("Wranch1", g.Wranch1);
        visit("Wranch2", g.Wranch2);
        visit("Drill1", g.Drill1);
        visit("Drill2", g.Drill2);
        visit("Drill3", g.Drill3);
        visit("Hammer1", g.Hammer1);
        visit("Hammer2", g.Hammer2);
        visit("Hammer3", g.Hammer3);
        visit("Hammer4", g.Hammer4);
        visit("Hammer5", g.Hammer5);
        visit("bikeCO", g.bikeCO);
    }
    static constexpr int fieldCount() {
        GameManager g;
        int n = 0;
        forEachField(g, [&n](const char*, auto&) { ++n; });
        return n;
    }

private:
    constexpr GameManager() = default;
};

} // namespace game
