#include "platform/qtconsoleprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/qtengineconsole.h"
#include "platform/qttext.h"

namespace runqlx {

namespace {

// How often a Windows program's terminal is looked at while wine prepares.
constexpr int kStartWatchMs = 100;

}  // namespace

ConsoleProcess::ConsoleProcess(ConsoleLaunch launch, QObject* parent)
    : QObject(parent), launch_(std::move(launch)), decoder_(launch_.reading)
{
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&process_, &QProcess::started, this, [this] {
        // The child has its own copy of the terminal's far end.
        if (slave_ >= 0) {
            ::close(slave_);
            slave_ = -1;
        }
        if (!launch_.throughWine) {
            programStarted_ = true;
            emit programBegan();
        } else {
            startWatch_.start(kStartWatchMs);
        }
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || ended_)
            return;
        ended_ = true;
        startFailed_ = true;
        startError_ = process_.errorString();
        closeTerminal();
        emit ended();
    });
    connect(&process_, &QProcess::finished, this, &ConsoleProcess::finish);
    startWatch_.setInterval(kStartWatchMs);
    connect(&startWatch_, &QTimer::timeout, this, &ConsoleProcess::checkStarted);
    stopTimer_.setSingleShot(true);
    stopTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stopTimer_, &QTimer::timeout, this, [this] {
        if (!running())
            return;
        stopForced_ = true;
        signalGroup(SIGKILL);
        emit stopping(true);
    });
}

ConsoleProcess::~ConsoleProcess()
{
    if (running()) {
        signalGroup(SIGKILL);
        process_.waitForFinished(5000);
    }
    closeTerminal();
}

bool ConsoleProcess::openTerminal()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return false;
    char name[256];
    if (::fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
        closeTerminal();
        return false;
    }
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        closeTerminal();
        return false;
    }
    struct winsize size {};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    ::ioctl(slave_, TIOCSWINSZ, &size);
    // Each key reaches the program as it is typed ("Press any key" needs no
    // Enter), Return arrives as a line feed, and what is typed is echoed. A
    // program (or wine's console) that wants another mode sets its own.
    struct termios mode {};
    if (::tcgetattr(slave_, &mode) == 0) {
        mode.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        mode.c_lflag |= ECHO;
        mode.c_iflag |= ICRNL;
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
        ::tcsetattr(slave_, TCSANOW, &mode);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    reader_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(reader_.get(), &QSocketNotifier::activated, this, &ConsoleProcess::readTerminal);
    writer_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
    writer_->setEnabled(false);
    connect(writer_.get(), &QSocketNotifier::activated, this, &ConsoleProcess::writeHeld);
    return true;
}

void ConsoleProcess::closeTerminal()
{
    reader_.reset();
    writer_.reset();
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

void ConsoleProcess::start()
{
    process_.setProgram(pathToQt(launch_.program));
    QStringList args;
    for (const auto& a : launch_.arguments)
        args << pathToQt(a);
    process_.setArguments(args);
    process_.setWorkingDirectory(pathToQt(launch_.workingFolder));

    // QProcess would pass the program and arguments re-encoded from QString;
    // the child executes them itself, after QProcess has set up its working
    // folder, so that every byte of a path reaches the program as it is.
    // Should that exec fail, QProcess's own attempt reports the error.
    std::vector<std::string> words{launch_.program};
    words.insert(words.end(), launch_.arguments.begin(), launch_.arguments.end());
    argv_ = std::make_unique<ArgvBuffer>(words);
    auto environment = launch_.environment;
    environment.emplace_back("TERM", "xterm");
    envp_ = std::make_unique<ArgvBuffer>(environmentWith(environment));
    ownSession_ = openTerminal();
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    const char* program = argv_->argv()[0];
    char* const* argv = argv_->argv();
    char* const* envp = envp_->argv();
    const int slave = slave_;
    process_.setChildProcessModifier([program, argv, envp, slave] {
        if (slave >= 0) {
            // A session of its own with the terminal as its console: input,
            // output and errors all on it, and a stop reaches the whole group.
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            ::dup2(slave, 2);
        }
        ::execve(program, argv, envp);
    });
    process_.start();
}

void ConsoleProcess::signalGroup(int signal)
{
    const qint64 pid = process_.processId();
    if (pid <= 0)
        return;
    if (ownSession_)
        ::kill(-static_cast<pid_t>(pid), signal);
    ::kill(static_cast<pid_t>(pid), signal);
}

void ConsoleProcess::stop()
{
    if (!running())
        return;
    if (stopRequested_) {
        // Asked again while it has not ended: no more waiting.
        if (stopTimer_.isActive()) {
            stopTimer_.stop();
            stopForced_ = true;
            signalGroup(SIGKILL);
            emit stopping(true);
        }
        return;
    }
    stopRequested_ = true;
    signalGroup(SIGTERM);
    stopTimer_.start(kStopWaitMs);
    emit stopping(false);
}

void ConsoleProcess::checkStarted()
{
    if (programStarted_ || master_ < 0) {
        startWatch_.stop();
        return;
    }
    // Wine's console turns the terminal's echo off when the program first
    // reads a key: a program that waits for one without a word has started.
    struct termios mode {};
    const bool reading = ::tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ECHO) == 0;
    if (reading || watch_.programSpoke()) {
        programStarted_ = true;
        startWatch_.stop();
        emit programBegan();
    }
}

void ConsoleProcess::readTerminal()
{
    if (master_ < 0)
        return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            const std::string_view bytes(buf, static_cast<size_t>(n));
            if (launch_.throughWine) {
                watch_.feed(bytes);
                if (!programStarted_ && watch_.programSpoke())
                    checkStarted();
            }
            const std::string text = decoder_.feed(bytes);
            if (!text.empty())
                emit output(text);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read for now. EIO or end: every program has let the terminal go.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            reader_.reset();
        return;
    }
}

bool ConsoleProcess::send(const std::string& bytes)
{
    if (!running() || master_ < 0 || held_.size() + bytes.size() > kMaxHeldKeys)
        return false;
    held_ += bytes;
    writeHeld();
    return true;
}

void ConsoleProcess::writeHeld()
{
    const size_t before = held_.size();
    while (!held_.empty() && master_ >= 0) {
        const ssize_t n = ::write(master_, held_.data(), held_.size());
        if (n > 0) {
            held_.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EAGAIN: the terminal is full until the program reads
    }
    if (writer_)
        writer_->setEnabled(!held_.empty());
    if (held_.size() != before || !held_.empty())
        emit keysHeld(held_.size());
}

void ConsoleProcess::finish(int exitCode, QProcess::ExitStatus status)
{
    if (ended_)
        return;
    readTerminal();
    const std::string rest = decoder_.flush();
    if (!rest.empty())
        emit output(rest);
    startWatch_.stop();
    stopTimer_.stop();
    ended_ = true;
    crashed_ = status == QProcess::CrashExit;
    exitCode_ = crashed_ ? -1 : exitCode;
    held_.clear();
    closeTerminal();
    emit ended();
}

void connectConsole(ConsoleProcess& process, EngineConsole& console)
{
    QObject::connect(&process, &ConsoleProcess::output, &console, &EngineConsole::feed);
    QObject::connect(&process, &ConsoleProcess::programBegan, &console, &EngineConsole::engineStarted);
    QObject::connect(&process, &ConsoleProcess::keysHeld, &console, &EngineConsole::setKeysHeld);
    QObject::connect(&process, &ConsoleProcess::stopping, &console, &EngineConsole::setStopping);
    QObject::connect(&console, &EngineConsole::stopRequested, &process, &ConsoleProcess::stop);
    QObject::connect(&console, &EngineConsole::inputTyped, &process, [&process, &console](const QByteArray& bytes) {
        if (!process.send(std::string(bytes.constData(), static_cast<size_t>(bytes.size()))))
            console.keyRefused();
    });
}

}  // namespace runqlx
