#pragma once
// Mirror browsing: while it is on, the moves of the source pane (the pane the
// user's last pane command was aimed at) are repeated in the other pane, so
// that both keep the same relative position in two parallel trees. Paths are
// compared by whole components: /a/b is not within /a/bc.
#include <optional>
#include <string>

namespace quorvane {

class Pane;

class MirrorBrowsing {
public:
    bool IsOn() const { return on_; }
    void SetOn(bool on) { on_ = on; }
    void Toggle() { on_ = !on_; }

    const Pane* SourcePane() const { return source_; }
    void SetSourcePane(const Pane* pane) { source_ = pane; }

    // Where the other pane, showing otherPath, goes when the source pane moves
    // from oldPath to newPath: nullopt when it cannot follow.
    static std::optional<std::string> Follow(const std::string& oldPath, const std::string& newPath,
                                             const std::string& otherPath);

private:
    bool on_ = false;
    const Pane* source_ = nullptr;
};

// Switches mirror browsing off for its lifetime (swapping the panes is no move to mirror).
class MirrorSuspension {
public:
    explicit MirrorSuspension(MirrorBrowsing& mirror) : mirror_(mirror), wasOn_(mirror.IsOn()) { mirror_.SetOn(false); }
    ~MirrorSuspension() { mirror_.SetOn(wasOn_); }
    MirrorSuspension(const MirrorSuspension&) = delete;
    MirrorSuspension& operator=(const MirrorSuspension&) = delete;

private:
    MirrorBrowsing& mirror_;
    bool wasOn_;
};

}  // namespace quorvane
