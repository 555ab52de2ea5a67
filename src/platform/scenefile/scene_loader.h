#pragma once
#include <stdexcept>
#include <string>

namespace mg {

class Engine;

// A scene file that cannot be loaded. The message names the file, the object
// path and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SceneLoader {
public:
    // Objects nest at most this deep; deeper is refused, not recursed into.
    static constexpr int kMaxDepth = 64;

    explicit SceneLoader(std::string sceneDir) : dir_(std::move(sceneDir)) {}
    const std::string& dir() const { return dir_; }

    // The file of build index N: "<dir>/NN-<role>.json".
    std::string fileFor(int index) const;
    // Builds the scene into the engine; throws SceneError on the first fault.
    void load(Engine& engine, int index) const;
    void loadFile(Engine& engine, const std::string& path) const;
    // A scene's text, as read from `path` (which names it in errors).
    static void loadText(Engine& engine, const std::string& text, const std::string& path);
    // Parses and checks a file with a scratch engine, without running it.
    static void validate(const std::string& path);

private:
    std::string dir_;
};

} // namespace mg
