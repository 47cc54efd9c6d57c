/*
 * Keeps at most one publisher alive and feeds it from the device links, the status poll and the
 * log. The signals are connected once in the constructor, while the publisher comes and goes with
 * the settings, so each handler first tests publisher_. Every start goes through Start, which
 * drops the previous publisher, and every end through Stop. The publisher calls back into
 * ReadState for the link's state and reports its connection through ShowStatus.
 */
#include "app/CommandPost.h"

#include "post/PostPassword.h"

#include "protocol/TextHelpers.h"

namespace app {

CommandPost::CommandPost(orv::Console& console, StatusPoll& poll, CommandPostView& view,
                         std::optional<post::BrokerAddress> commandLine)
    : console_(console), poll_(poll), view_(view), commandLine_(commandLine.has_value()) {
    for (const orv::Device device : orv::kDevices)
        connect(&console_.Link(device), &orv::DeviceLink::Changed, this, [this] {
            if (publisher_)
                publisher_->Refresh();
        });
    connect(&poll_, &StatusPoll::ConnectionStates, this, [this] {
        if (publisher_)
            publisher_->Refresh();
    });
    connect(&poll_, &StatusPoll::FiguresRead, this, [this](const plot::TickFigures& figures) {
        if (publisher_)
            publisher_->Tick(figures);
    });
    connect(&console_.log, &orv::ExchangeLog::LineAppended, this, [this](const orv::LogLine& line) {
        if (publisher_)
            publisher_->PaneLine(line);
    });
    // With a broker from the command line the kept settings supply only the console's name.
    if (commandLine)
        Start(post::CommandLineOptions(*commandLine), post::ConsoleName(post::LoadPostSettings()));
    else
        FollowSettings();
}

CommandPost::~CommandPost() {
    // Hides the panel too, so the view must outlive this object.
    Stop();
}

void CommandPost::FollowSettings() {
    // Counted up before anything else, so switching off also cancels a password read still
    // pending. If read 1 is waiting when a new choice makes the count 2, its late answer sees 1
    // against 2 and is dropped.
    const int generation = ++generation_;
    const post::PostSettings settings = post::LoadPostSettings();
    if (!settings.enabled) {
        Stop();
        return;
    }
    const QString name = post::ConsoleName(settings);
    if (settings.user.isEmpty()) {
        Start(post::OptionsOf(settings, QString()), name);
        return;
    }
    // The answer comes through a callback; until Start runs in it, a publisher made for the
    // earlier settings goes on working.
    post::ReadPostPassword(
        settings.user, this,
        [this, settings, name, generation](const QString& password, const QString& problem) {
            if (generation != generation_)
                return;
            if (!problem.isEmpty())
                AppendRedLine(QStringLiteral("Командний пункт: пароль не прочитано зі сховища "
                                             "паролів (%1)")
                                  .arg(problem));
            // Also reached after a failed read: the red line tells the operator, and the
            // connection is tried with whatever password was handed over.
            Start(post::OptionsOf(settings, password), name);
        });
}

void CommandPost::Start(post::ClientOptions options, const QString& name) {
    Stop();
    // A new publisher may report the same failure as the last one, and it should be written again.
    lastReason_.clear();
    publisher_ = std::make_unique<post::Publisher>(std::move(options),
                                                   [this, name] { return ReadState(name); });
    connect(publisher_.get(), &post::Publisher::StatusChanged, this, &CommandPost::ShowStatus);
    // Shows the panel as not connected until the broker answers; the empty reason keeps this from
    // writing a log line.
    ShowStatus(false, QString());
}

void CommandPost::Stop() {
    publisher_.reset();
    view_.HidePostPanel();
}

void CommandPost::ShowStatus(bool connected, const QString& reason) {
    // Stop clears the pointer before the publisher is destroyed, so a status that arrives during
    // or after that cannot bring the panel back.
    if (!publisher_)
        return;
    const QString broker = publisher_->BrokerText();
    view_.ShowPostPanel(
        connected ? QStringLiteral("КП: є") : QStringLiteral("КП: немає"),
        connected ? QStringLiteral("Командний пункт: з'єднано з брокером %1").arg(broker)
                  : QStringLiteral("Командний пункт: немає з'єднання з брокером %1").arg(broker));
    if (connected) {
        // Forgotten on success, so the same reason after a later loss gets a new line. Only the
        // latest reason is compared: A, A, B, A writes three lines.
        lastReason_.clear();
        return;
    }
    // A failure is said once, however often the retries meet it.
    if (reason.isEmpty() || reason == lastReason_)
        return;
    lastReason_ = reason;
    AppendRedLine(
        QStringLiteral("Командний пункт: немає з'єднання з брокером %1: %2").arg(broker, reason));
}

post::LinkState CommandPost::ReadState(const QString& name) const {
    post::LinkState state;
    state.console = name;
    const auto facts = [this](orv::Device device) {
        const orv::DeviceLink& link = console_.Link(device);
        // Port 0 stands for no open port.
        return post::DeviceFacts{.connected = link.Connected(),
                                 .port = link.Port().empty() ? 0 : link.Port().number,
                                 .serial = orv::FromCp1251(link.Identity().serialNumber)};
    };
    // The base's number names the link also while it is lost; a subscriber's only while it is
    // connected.
    state.base = facts(orv::Device::Base);
    state.firmware = orv::FromCp1251(console_.base.Identity().firmware);
    state.subscriber = facts(orv::Device::Subscriber);
    if (!state.subscriber.connected)
        state.subscriber.serial.clear();
    state.demodulator = facts(orv::Device::Demodulator);
    state.radioLink = console_.base.RadioLinkOn();
    state.frequency = view_.VideoFrequency();
    return state;
}

void CommandPost::AppendRedLine(const QString& text) {
    orv::AppendInRed(console_.log, {text});
}

void CommandPost::OpenDialog() {
    const std::optional<PostChoice> choice = view_.AskPostSettings(post::LoadPostSettings());
    if (!choice)
        return;
    const post::PostSettings& chosen = choice->settings;
    // Saved before follow runs, because FollowSettings loads the settings afresh. A command-line
    // run saves them too, but its publisher is left as it is.
    post::SavePostSettings(chosen);
    const bool passwordTyped = choice->passwordTyped;
    const QString password = choice->password;
    const auto follow = [this] {
        if (!commandLine_)
            FollowSettings();
    };
    if (!passwordTyped || chosen.user.isEmpty()) {
        follow();
        return;
    }
    // Following waits for the write to finish, since FollowSettings reads the password back from
    // the store and could otherwise get the old one. It follows after a failed write as well, so
    // the other settings still take effect.
    post::WritePostPassword(chosen.user, password, this, [this, follow](const QString& problem) {
        if (!problem.isEmpty())
            AppendRedLine(QStringLiteral("Командний пункт: пароль не "
                                         "збережено у сховищі паролів (%1)")
                              .arg(problem));
        follow();
    });
}

} // namespace app
