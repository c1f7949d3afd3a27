// Working a modal window in a window test: the step runs once the window of
// type T is shown (a modal window's exec() keeps the test waiting meanwhile).
#pragma once
#include <QApplication>
#include <QTimer>
#include <functional>

namespace runqlx {

template <typename T> void whenShown(std::function<void(T*)> step)
{
    QTimer::singleShot(0, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                step(t);
                return;
            }
        whenShown<T>(step);
    });
}

}  // namespace runqlx
