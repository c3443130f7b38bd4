#pragma once

class QQmlEngine;

// Process and engine set-up shared by the app and the QML tests.
namespace Shell {
// After the application object exists: style, dark palette, the bundled font.
void setUpApplication();
// Import path, symbol images and the network access of remote images.
void setUpEngine(QQmlEngine &engine);
}
