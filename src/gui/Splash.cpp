// SPDX-License-Identifier: MIT
#include "gui/Splash.h"

#include "gui/SectionPath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ribcraft {

// Falls back to the primary screen when the window has none yet, and does nothing without any
// screen. It uses the whole screen, task bars included. For example, a 420-wide frame on a
// 1920-wide screen starting at 0 gets left = (1920 − 420) / 2 = 750.
void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void CentreOverParent(QWidget* window) {
    const QWidget* parent = window->parentWidget();
    if (!parent) {
        CentreOnScreen(window);
        return;
    }
    // Uses the parent's top-level window, so a dialog whose parent is an inner widget still
    // centres over the whole main window.
    const QRect over = parent->window()->frameGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(over.left() + (over.width() - size.width()) / 2, over.top() + (over.height() - size.height()) / 2);
}

// Uses the available area, which leaves out task bars. With an area from 0 to 1920, a 400-wide
// frame at left 1700 moves to min(1700, 1520) = 1520. A 2000-wide frame at 0 gets min(0, −80) =
// −80, and max(−80, 0) then puts it back at 0. The window is moved only when a coordinate changes.
void KeepOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    int left = std::min(frame.left(), area.left() + area.width() - frame.width());
    int top = std::min(frame.top(), area.top() + area.height() - frame.height());
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    if (left != frame.left() || top != frame.top()) window->move(left, top);
}

SplashPicture::SplashPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    // The picture is drawn once, before the window is shown, so that its
    // first paint only copies it and no empty window is ever seen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture = QPixmap(sizeHint());
    m_picture.fill(Qt::black);
    QPainter p(&m_picture);
    drawPicture(p, QRectF(QPointF(0, 0), QSizeF(sizeHint())));
}

void SplashPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (size() == m_picture.size())
        p.drawPixmap(0, 0, m_picture);
    else
        drawPicture(p, QRectF(rect()));
    // Read by Splash::showPainted, which waits until this is set.
    m_painted = true;
}

void SplashPicture::drawPicture(QPainter& p, const QRectF& area) {
    const double width = area.width(), height = area.height();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(18, 40, 92));
    sky.setColorAt(1, QColor(70, 130, 190));
    p.fillRect(area, sky);

    // The section's box runs from 18 % to 80 % of the width. Ten streamlines (k = 0 is skipped)
    // lie 7.5 % of the height apart about its centre. The hump is sin² over s from −0.3 to 1.3
    // chords, peaking at mid-chord where sin(π·0.8/1.6) = 1. Lines above (k < 0) rise by the whole
    // bow; lines below drop by 0.4 of it. For k = −1 the bow is 14/1.6·1.3 ≈ 11.4 px; for k = +1
    // the rise would be 7 px, so the drop is 2.8 px.
    const QRectF box(width * 0.18, height * 0.30, width * 0.62, height * 0.35);
    // Streamlines: bowed over and under the section, flattening with distance.
    p.setPen(QPen(QColor(200, 225, 255, 170), 1.2));
    for (int k = -5; k <= 5; ++k) {
        if (k == 0) continue;
        const double y0 = box.center().y() + k * height * 0.075;
        const double bow = 14.0 / (std::abs(k) + 0.6) * (k < 0 ? 1.3 : 0.8);
        QPainterPath line(QPointF(0, y0));
        for (int i = 1; i <= 60; ++i) {
            const double x = width * i / 60.0;
            const double s = (x - box.left()) / box.width();
            const double hump = (s > -0.3 && s < 1.3) ? std::sin(std::numbers::pi * (s + 0.3) / 1.6) : 0.0;
            line.lineTo(x, y0 - (k < 0 ? 1 : -0.4) * bow * hump * hump);
        }
        p.drawPath(line);
    }
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(235, 235, 240));
    // The section decoded from 4412, with its leading edge at the box's left on its centre line
    // and its chord the box's width.
    p.drawPath(SectionPath(*airfoil::DecodeNacaSection(4412), QPointF(box.left(), box.center().y()), box.width(), 80));

    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSize(18);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, height * 0.72, width, height * 0.2), Qt::AlignCenter, "Ribcraft");
}

// The Qt::Window flag keeps it a separate top-level window even when it is given a parent.
Splash::Splash(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Splash");
    setWindowTitle("Zephyrin, Version 2.0");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new SplashPicture(this);
    layout->addWidget(m_picture);
    adjustSize();
    CentreOnScreen(this);
}

void Splash::showPainted() {
    show();
    raise();
    // Wait (briefly) for the window system to let the picture be painted
    // before the main window starts its own, longer work.
    QElapsedTimer waited;
    waited.start();
    // Each pass lets paint events through for up to 20 ms; the wait ends at the first paint or
    // after 500 ms, whichever comes first.
    while (!m_picture->painted() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Splash::dismiss() {
    // The flag makes a second call, such as a later timer firing, do nothing.
    if (m_dismissed) return;
    m_dismissed = true;
    close();
}

} // namespace ribcraft
