#pragma once
// The application object of the collection: sets up the view and the frame rate and runs the launch
// scene; going to the background stops the animation loop and makes an interstitial due.

#include "app/AppNotifications.h"
#include "engine/core/Size.h"
#include "engine/platform/Application.h"

class AppMain : public tw::Application {
public:
    // Every design size is derived from this reference frame.
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1334.0f;
    static constexpr float kFramesPerSecond = 60.0f;
    // Posted (no object) when the application has gone to the background (app/AppNotifications.h).
    static constexpr const char* kEnterBackgroundNotification = ::kEnterBackgroundNotification;

    // The design size for a device frame: the frame scaled by max(750 / fw, 1334 / fh), so it keeps
    // the frame's aspect and is at least 750 x 1334. A frame without area gives the reference size.
    static tw::Size designSizeFor(const tw::Size& frameSize);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
