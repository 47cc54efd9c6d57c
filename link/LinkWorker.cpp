#include "link/LinkWorker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <chrono>
#include <thread>

namespace orv {

namespace {
std::atomic<int> pendingJobs{0};
} // namespace

PendingWork::PendingWork() {
    ++pendingJobs;
}

PendingWork::~PendingWork() {
    // The last one wakes a WaitForJobs that waits for events on the main thread.
    if (--pendingJobs == 0)
        if (const QCoreApplication* app = QCoreApplication::instance())
            if (QAbstractEventDispatcher* dispatcher = app->thread()->eventDispatcher())
                dispatcher->wakeUp();
}

bool JobsPending() {
    return pendingJobs.load() > 0;
}

void WaitForJobs() {
    while (JobsPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

LinkWorker::LinkWorker(const QString& name) : worker_(new QObject) {
    thread_.setObjectName(name);
    worker_->moveToThread(&thread_);
    thread_.start();
}

LinkWorker::~LinkWorker() {
    Stop();
    delete worker_;
}

void LinkWorker::AwaitPortJobs() const {
    if (QThread::currentThread() == &thread_)
        return;
    while (portJobs_.load() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LinkWorker::Stop() {
    stopped_ = true;
    thread_.quit();
    thread_.wait();
    // Its thread has ended: the jobs still queued go, unrun, and so do their outcomes.
    QCoreApplication::removePostedEvents(worker_);
    QCoreApplication::removePostedEvents(&home_);
    portJobs_ = 0; // the dropped ones never ran
}

} // namespace orv
