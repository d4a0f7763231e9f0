#pragma once

#include "platform/platform.h"

#include <QString>
#include <QStringList>

namespace vorquel::testing_support {

// The platform under the test's hand: what the window system can do is the
// test's to say, and what the windows asked of it is recorded.
class FakePlatform final : public Platform {
public:
    bool canKeepWindowsAbove = true;
    int frameChanges = 0;
    QStringList attentionRequests;

    bool CanKeepWindowsAbove() const override { return canKeepWindowsAbove; }
    void AfterFrameChange(QWidget*) override { ++frameChanges; }
    void RequestAttention(QWidget*, const QString& text) override { attentionRequests << text; }
    int EndRun(int status) override { return status; }
};

}  // namespace vorquel::testing_support
