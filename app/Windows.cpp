#include "app/Windows.h"

namespace app {

Windows::Windows(orv::Dialogs& dialogs) : console(log, dialogs) {
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<terminal::TForm2>();
    Form3 = std::make_unique<channels::TForm3>();
    Form4 = std::make_unique<TForm4>();
    Form5 = std::make_unique<extended::TForm5>(pictures);
    Form6 = std::make_unique<profile::TForm6>();
    Form7 = std::make_unique<video::TForm7>();
}

// The secondary windows go first: the main window holds the log pane they may still use.
Windows::~Windows() {
    Form7.reset();
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

std::vector<QWidget*> Windows::All() const {
    return {Form1.get(), Form2.get(), Form3.get(), Form4.get(),
            Form5.get(), Form6.get(), Form7.get()};
}

} // namespace app
