// The console of a bench section: one application for every section, and the main windows in
// a working folder of the bench's own.

#include "Figures.h"

#include "app/Windows.h"

#include "link/PortNames.h"

#include "ui/RecordingDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace orv::bench {

namespace {
std::unique_ptr<QApplication> application;
} // namespace

std::filesystem::path BenchFolder(const std::string& section) {
    return std::filesystem::temp_directory_path() /
           ("orvenna-bench-" + section + "-" + std::to_string(QCoreApplication::applicationPid()));
}

void BenchApplication() {
    static int argc = 1;
    static char name[] = "orvenna-bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QApplication>(argc, argv);
}

void EndBenchApplication() {
    application.reset();
}

std::unique_ptr<app::Windows> OpenBenchConsole(const std::filesystem::path& dir,
                                               const std::string& sourceDir,
                                               ui::RecordingDialogs& dialogs) {
    // What the console writes stays in the working folder, which has the repository's
    // pictures and a copy of its lists.
    const std::filesystem::path work = dir / "work";
    const std::filesystem::path source(sourceDir);
    std::filesystem::create_directories(work);
    std::error_code exists;
    std::filesystem::create_directory_symlink(source / "ICO", work / "ICO", exists);
    std::filesystem::copy(source / "Data", work / "Data",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing,
                          exists);
    QDir::setCurrent(QString::fromStdString(work.string()));
    auto windows = std::make_unique<app::Windows>(dialogs, PortMap((dir / "ports").string()));
    windows->Form1->show();
    QCoreApplication::processEvents();
    return windows;
}

} // namespace orv::bench
