#include "platform/qtconsoleprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/qtengineconsole.h"
#include "platform/qttext.h"

namespace runqlx {

namespace {

// What is kept of the error output for reading wine's messages.
constexpr size_t kMaxErrorOutput = 1 << 20;

}  // namespace

ConsoleProcess::ConsoleProcess(ConsoleLaunch launch, EngineConsole* console, QObject* parent)
    : QObject(parent), launch_(std::move(launch)), console_(console), output_(launch_.outputCodePage),
      errors_(CodePage::Utf8), terminal_(CodePage::Utf8)
{
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &ConsoleProcess::readOutput);
    connect(&process_, &QProcess::readyReadStandardError, this, &ConsoleProcess::readErrors);
    connect(&process_, &QProcess::started, this, [this] {
        // The child has its own copy of the terminal's far end.
        if (slave_ >= 0) {
            ::close(slave_);
            slave_ = -1;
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
    connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (ended_)
            return;
        readOutput();
        readErrors();
        readTerminal();
        show(output_.flush() + errors_.flush() + terminal_.flush());
        ended_ = true;
        crashed_ = status == QProcess::CrashExit;
        exitCode_ = crashed_ ? -1 : exitCode;
        closeTerminal();
        emit ended();
    });
    if (console_) {
        connect(console_, &EngineConsole::inputTyped, this, &ConsoleProcess::type);
        connect(console_, &EngineConsole::stopRequested, this, &ConsoleProcess::stop);
        connect(this, &ConsoleProcess::firstOutput, console_, &EngineConsole::engineSpoke);
    }
}

ConsoleProcess::~ConsoleProcess()
{
    if (running()) {
        stop();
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
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(slave_, TIOCSWINSZ, &size);
    // Each key reaches the program as it is typed ("Press any key" needs no
    // Enter), Return arrives as a line feed, and what is typed is echoed. A
    // program (or wine) that wants another mode sets its own.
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
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ConsoleProcess::readTerminal);
    return true;
}

void ConsoleProcess::closeTerminal()
{
    notifier_.reset();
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
    // the child executes them itself, after QProcess has set up its channels
    // and working folder, so that every byte of a path reaches the program as
    // it is. Should that exec fail, QProcess's own attempt reports the error.
    std::vector<std::string> words{launch_.program};
    words.insert(words.end(), launch_.arguments.begin(), launch_.arguments.end());
    argv_ = std::make_unique<ArgvBuffer>(words);
    envp_ = std::make_unique<ArgvBuffer>(environmentWith(launch_.environment));
    ownSession_ = openTerminal();
    if (ownSession_)
        process_.setStandardInputFile(QProcess::nullDevice());
    const char* program = argv_->argv()[0];
    char* const* argv = argv_->argv();
    char* const* envp = envp_->argv();
    const int slave = slave_;
    process_.setChildProcessModifier([program, argv, envp, slave] {
        if (slave >= 0) {
            // A session of its own with the terminal as its console: the
            // engine reads single keys from it, and a stop reaches the
            // whole group.
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
        }
        ::execve(program, argv, envp);
    });
    process_.start();
}

void ConsoleProcess::stop()
{
    if (!running())
        return;
    const qint64 pid = process_.processId();
    if (pid > 0 && ownSession_)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process_.kill();
}

void ConsoleProcess::readTerminal()
{
    if (master_ < 0)
        return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            show(terminal_.feed(std::string_view(buf, static_cast<size_t>(n))));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read for now. EIO or end: the program has let the terminal go.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            notifier_.reset();
        return;
    }
}

void ConsoleProcess::readOutput()
{
    const QByteArray bytes = process_.readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    if (!printed_) {
        printed_ = true;
        emit firstOutput();
    }
    show(output_.feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

void ConsoleProcess::readErrors()
{
    const QByteArray bytes = process_.readAllStandardError();
    if (bytes.isEmpty())
        return;
    const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (errorOutput_.size() < kMaxErrorOutput)
        errorOutput_.append(view.substr(0, kMaxErrorOutput - errorOutput_.size()));
    show(errors_.feed(view));
}

void ConsoleProcess::show(const std::string& utf8)
{
    if (console_ && !utf8.empty())
        console_->appendOutput(utf8);
}

void ConsoleProcess::type(const QByteArray& bytes)
{
    if (!running())
        return;
    if (master_ >= 0) {
        const char* p = bytes.constData();
        size_t left = static_cast<size_t>(bytes.size());
        while (left > 0) {
            const ssize_t n = ::write(master_, p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<size_t>(n);
        }
    } else {
        process_.write(bytes);
    }
}

}  // namespace runqlx
