#pragma once

#include "platform/platform.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace vorquel::testing_support {

// The platform under the test's hand: what the window system can do is the
// test's to say, and what the windows asked of it is recorded.
class FakePlatform final : public Platform {
public:
    // A box the windows opened on their own account: the box, its window, and
    // whether it showed already when the platform was told.
    struct UnaskedBox {
        QWidget* box;
        QWidget* window;
        bool visible;
    };

    bool canKeepWindowsAbove = true;
    int frameChanges = 0;
    QStringList attentionRequests;
    std::vector<vorquel::CountdownProgress> progress;
    std::vector<UnaskedBox> unaskedBoxes;

    bool CanKeepWindowsAbove() const override { return canKeepWindowsAbove; }
    void AfterFrameChange(QWidget*) override { ++frameChanges; }
    void RequestAttention(QWidget*, const QString& text) override { attentionRequests << text; }
    int EndRun(int status) override { return status; }
    void ShowCountdownProgress(QWidget*, const vorquel::CountdownProgress& shown) override {
        progress.push_back(shown);
    }
    void BeforeUnaskedBox(QWidget* box, QWidget* window) override {
        unaskedBoxes.push_back({box, window, box->isVisible()});
    }
};

}  // namespace vorquel::testing_support
