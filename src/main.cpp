// Quarnel's entry point: the Qt application, its services and bindings, then the program.
#include <QApplication>
#include <QByteArray>

#include <cstdio>

#include "app/program.h"
#include "app/splash_window.h"
#include "platform/numbers.h"
#include "platform/qt/binder.h"
#include "platform/qt/conversions.h"
#include "platform/qt/qt_services.h"

int main(int argc, char** argv) {
    // Without a display Qt would abort with a long message; say what to do instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("quarnel: no display found; run it under a virtual display: xvfb-run -a ./quarnel\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    // The program ends when its main window unloads, not when Qt sees no window.
    QApplication::setQuitOnLastWindowClosed(false);

    plat::qt::QtSystem system;
    plat::qt::QtTextMetrics metrics;
    plat::TextMetrics::setCurrent(&metrics);
    plat::Locale::setCurrent(plat::qt::systemLocale());

    int exitCode = 0;
    {
        quarnel::Program program(system);
        // Declared after the program, so it lets go of the windows before they are destroyed.
        plat::qt::Binder binder(system);
        program.onWindowCreated = [&](plat::Window& window) {
            plat::qt::WindowOptions options;
            if (program.splash() && &window == &program.splash()->window) {
                options.frameless = true;
                options.centred = true;
            }
            binder.bind(window, options);
        };
        system.programFolder = plat::qt::utf8(QCoreApplication::applicationDirPath());
        system.onTerminate = [&system] { QCoreApplication::exit(system.terminated() ? 1 : 0); };

        system.dispatch([&] { program.Main(); });
        exitCode = system.terminated() ? 1 : QApplication::exec();
    }
    plat::TextMetrics::setCurrent(nullptr);
    return exitCode;
}
