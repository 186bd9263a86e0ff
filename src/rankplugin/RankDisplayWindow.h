#pragma once
// The band's display window, window class "Rankvue": a transparent child
// covering the host's window. Its procedure finds its band object through
// the "WNDCLASS_PTR" property and leaves every event to the default
// handling when the property is absent. Painting, the poll timer and its
// destruction go to the band; context menus are swallowed.
#include <QBasicTimer>
#include <QWidget>

namespace rankvue {

class RankDisplayHandler;

inline constexpr const char* kDisplayWindowClass = "Rankvue";
inline constexpr const char* kHandlerProperty = "WNDCLASS_PTR";

class RankDisplayWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPollPeriodMs = 2000;

    explicit RankDisplayWindow(QWidget* parent);
    ~RankDisplayWindow() override;

    void Attach(RankDisplayHandler* handler);
    void Detach();
    RankDisplayHandler* AttachedHandler() const;
    void StartPolling() { pollTimer_.start(kPollPeriodMs, this); }

protected:
    bool event(QEvent* event) override;

private:
    QBasicTimer pollTimer_;
};

}  // namespace rankvue
