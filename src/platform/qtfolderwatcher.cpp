/*
 * Wraps a FolderWatch in a QSocketNotifier so that the event loop calls poll() whenever the
 * watch's descriptor can be read. poll() gathers what the watch read into names_ and unknown_ and
 * emits changed(), and take() hands that over and empties it. watch() and adopt() call stop()
 * first, so switching folders drops the old notifier and anything not yet taken.
 */
#include "platform/qtfolderwatcher.h"

#include <QSocketNotifier>
#include <utility>

namespace runqlx {

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {}

FolderWatcher::~FolderWatcher() = default;

bool FolderWatcher::watch(const std::string& folder)
{
    stop();
    if (!watch_.watch(folder))
        return false;
    listen();
    return true;
}

bool FolderWatcher::adopt(FolderWatch watch)
{
    stop();
    if (!watch.watching())
        return false;
    watch_ = std::move(watch);
    listen();
    return true;
}

void FolderWatcher::listen()
{
    // stop() resets the notifier before the watch stops, so it never listens on a descriptor that
    // was closed.
    notifier_ = std::make_unique<QSocketNotifier>(watch_.descriptor(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &FolderWatcher::poll);
}

void FolderWatcher::stop()
{
    notifier_.reset();
    watch_.stop();
    unknown_ = false;
    names_.clear();
}

void FolderWatcher::poll()
{
    if (!watch_.watching())
        return;
    const bool any = watch_.read(names_, unknown_);
    // The folder moved or went: the watch has ended, and so has its notifier.
    if (!watch_.watching())
        notifier_.reset();
    if (any)
        emit changed();
}

FolderEvents FolderWatcher::take()
{
    // names_ is cleared after the move, since a moved-from vector's contents are unspecified.
    FolderEvents out{std::move(names_), unknown_};
    names_.clear();
    unknown_ = false;
    return out;
}

}  // namespace runqlx
