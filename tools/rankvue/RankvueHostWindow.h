#pragma once
// A small stand-in for a web browser that hosts the Rankvue band: an
// address field (the "page" the browser shows is whatever was entered last)
// and the band in the tool bar beside it.
#include "rankplugin/ComInterfaces.h"

#include <QMainWindow>

class QLineEdit;

namespace rankvue_tools {

class HostBrowser;
class HostSite;
class RankvueLibrary;

class RankvueHostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit RankvueHostWindow(const RankvueLibrary& library);
    ~RankvueHostWindow() override;

    // False (with the reason) when the band could not be created and sited.
    bool HasBand() const { return band_ != nullptr; }
    const QString& Problem() const { return problem_; }
    void ShowAddress(const QString& address);
    QWidget* BandWindow() const { return bandParent_; }

private:
    void CreateBand(const RankvueLibrary& library);

    QLineEdit* address_ = nullptr;
    QWidget* bandParent_ = nullptr;
    HostBrowser* browser_ = nullptr;
    HostSite* site_ = nullptr;
    IDeskBand* band_ = nullptr;
    QString problem_;
};

}  // namespace rankvue_tools
