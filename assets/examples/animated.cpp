// Animated: short seamless loops for the GIF part of the library.

#include <QtMath>
#include <random>

#include "library.h"
#include "stamps.h"
#include "style.h"

namespace examples {

namespace {

// Position in the loop, 0 at the first frame and just under 1 at the last.
qreal Phase(int frame, int frames) {
    // The cast comes before the division, so frame 3 of 12 gives 0.25 instead of an integer 0.
    // Frame 12 would equal frame 0, so the loop stops at 11/12 and no picture is shown twice where
    // it joins. The frame count must not be zero.
    return static_cast<qreal>(frame) / frames;
}

// Smooth back-and-forth over the loop: 0 at the start, 1 half way.
qreal Wave(int frame, int frames) {
    // The cosine runs one whole turn per loop and is flipped, so 12 frames give 0 at frame 0, 0.5
    // at frame 3, 1 at frame 6 and 0.5 again at frame 9. The value and its slope both match where
    // the loop joins.
    return 0.5 - 0.5 * std::cos(2 * M_PI * Phase(frame, frames));
}

// Draws the heart first and the highlight on top of it. The save and restore keep the shifted,
// tilted coordinates away from the caller, which may go on to draw a word or further hearts with
// the same painter.
void ShinyHeart(QPainter& p, const QRectF& box, const QColor& fill, qreal o) {
    FillOutlined(p, Heart(box), fill, o);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(colour::White, 200));
    // The origin moves to the middle of the highlight before the rotation, so the ellipse drawn at
    // (0, 0) tilts about its own centre. In a box 100 wide and 100 high that centre is 26 across
    // and 22 down.
    p.translate(box.left() + box.width() * 0.26, box.top() + box.height() * 0.22);
    p.rotate(-35);
    p.drawEllipse(QPointF(0, 0), box.width() * 0.1, box.height() * 0.055);
    p.restore();
}

// Returns the size, the frame count, one more timing number and the function that paints a frame.
// The lambda captures by value because it runs after this call has returned, when references to
// the text and colour could be dangling. The other builders here follow the same pattern.
Animation LiveDot(const QString& text, const QColor& plate, int width, int height) {
    return {width, height, 12, 8, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(height);
                // Starting at 1.5 outline widths and giving up 3 in width leaves the same margin
                // on the left and the right, so the outline has room inside the image.
                const QRectF pill(o * 1.5, height * 0.14, width - o * 3, height * 0.72);
                FillOutlined(p, RoundRect(pill, pill.height() * 0.24), plate, o);
                const QPointF c(pill.left() + pill.height() * 0.48, pill.center().y());
                const qreal r = pill.height() * 0.16;
                const qreal grow = Phase(i, n);
                // The ring is drawn for frames 0 to 8 of 12 and left out for the last three. In
                // that time it grows from 1.2 to about 1.93 times r while its line thins, and the
                // pause hides the jump back to the small ring.
                if (grow < 0.75) {
                    p.setPen(QPen(colour::White, o * (1.2 - grow), Qt::SolidLine));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(c, r * (1.2 + grow * 1.1), r * (1.2 + grow * 1.1));
                }
                // The dot swells from 0.85 r to 1.1 r half way through the loop. That stays inside
                // the 1.2 r at which the ring starts, so the two remain separate.
                FillOutlined(p, Circle(c, r * (0.85 + 0.25 * Wave(i, n))), colour::White, 0);
                // The text box begins 0.95 pill heights from the left to clear the dot and its
                // ring, and stops 0.25 pill heights short of the right end.
                DrawText(
                    p, text, Face::Heading,
                    QRectF(pill.left() + pill.height() * 0.95, pill.top() + pill.height() * 0.26,
                           pill.width() - pill.height() * 1.2, pill.height() * 0.48),
                    colour::White);
            }};
}

// With frame set, the picture gets four viewfinder corners on a clear background; otherwise it
// gets a dark plate. The dot and the word are placed the same way in both cases.
Animation BlinkRec(bool frame, int width, int height) {
    return {width, height, 10, 10, [=](QPainter& p, int i, int) {
                const qreal o = OutlineWidth(height);
                if (frame) {
                    const qreal m = o * 2;
                    const qreal arm = height * 0.28;
                    QPainterPath corners;
                    // The corners go clockwise from the top left, and sx and sy at the same index
                    // hold the direction towards the inside. For k = 2, the bottom right, both are
                    // -1, so the arms run left and up. The three tables must keep the same order.
                    const QPointF pts[] = {
                        {m, m}, {width - m, m}, {width - m, height - m}, {m, height - m}};
                    const int sx[] = {1, -1, -1, 1};
                    const int sy[] = {1, 1, -1, -1};
                    for (int k = 0; k < 4; ++k) {
                        corners.moveTo(pts[k] + QPointF(sx[k] * arm, 0));
                        corners.lineTo(pts[k]);
                        corners.lineTo(pts[k] + QPointF(0, sy[k] * arm));
                    }
                    // The same path is stroked twice, wide in ink and then narrower in white,
                    // which leaves 0.7 outline widths of ink on either side. No brush is set here,
                    // so the corners stay open because the painter arrives without one.
                    p.setPen(QPen(colour::Ink, o * 2.6, Qt::SolidLine, Qt::SquareCap));
                    p.drawPath(corners);
                    p.setPen(QPen(colour::White, o * 1.2, Qt::SolidLine, Qt::SquareCap));
                    p.drawPath(corners);
                } else {
                    FillOutlined(p,
                                 RoundRect(QRectF(o, height * 0.2, width - 2 * o, height * 0.6),
                                           height * 0.14),
                                 colour::Ink, 0);
                }
                const QPointF dot(width * 0.3, height / 2.0);
                // The dot shows in frames 0 to 5 of 10 and is hidden for the other four. Frame 0
                // is a lit one, so a still made from the first frame shows the dot.
                if (i < 6) FillOutlined(p, Circle(dot, height * 0.13), colour::Red, o * 0.6);
                DrawText(p, QStringLiteral("REC"), Face::Heading,
                         QRectF(width * 0.44, height * 0.36, width * 0.42, height * 0.28),
                         colour::White, o * 0.6);
            }};
}

// The star turns by one point spacing per loop, not by a full turn. With 5 points that is 72
// degrees in steps of 6, so after frame 11 at 66 degrees the next position looks exactly like
// frame 0.
Animation SpinStar(const QColor& fill, int points, int size) {
    return {size, size, 12, 6, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                FillOutlined(p,
                             Star(c, size * 0.44, size * (points > 5 ? 0.2 : 0.19), points,
                                  360.0 / points * Phase(i, n)),
                             fill, OutlineWidth(size));
                FillOutlined(p, Circle(c, size * 0.06), colour::White, 0);
            }};
}

// The rim carries lettering and has no smaller symmetry to use, so it needs a full turn per loop:
// 24 frames of 15 degrees each.
Animation RotatingSeal(const QString& top, const QString& bottom, const QString& centre,
                       const QColor& tone, int size) {
    // The rim is rendered once here and kept by the lambda, so drawing a frame costs one rotated
    // image and not a whole new seal.
    const QImage rim = RoundSeal({.top = top,
                                  .bottom = bottom,
                                  .colour = tone,
                                  .size = size,
                                  .wear = 0,
                                  .serrated = true,
                                  .filled = true});
    return {size, size, 24, 8, [=](QPainter& p, int i, int n) {
                p.save();
                // These three calls turn the image about its own centre. They act on the image in
                // reverse order: its centre is moved to the origin, rotated there, then moved
                // back. Without the shifts it would swing about the top left corner.
                p.translate(size / 2.0, size / 2.0);
                p.rotate(360.0 * Phase(i, n));
                p.translate(-size / 2.0, -size / 2.0);
                p.drawImage(0, 0, rim);
                // Restoring before the centre is drawn keeps the disc and its text upright while
                // the rim turns around them.
                p.restore();
                const qreal r = size * 0.26;
                // The disc uses the seal's own tone and is painted over the rotated image, so it
                // covers whatever the rim image has in the middle.
                FillOutlined(p, Circle(QPointF(size / 2.0, size / 2.0), r), tone, 0);
                // The text box is 1.56 r by 0.9 r. Its corners lie about 0.9 r from the centre, so
                // the whole box fits inside the disc.
                DrawText(p, centre, Face::Heading,
                         QRectF(size / 2.0 - r * 0.78, size / 2.0 - r * 0.45, r * 1.56, r * 0.9),
                         colour::White);
            }};
}

// One loop is one bounce. The absolute cosine starts at 1, touches 0 at frame 6 and climbs again,
// and its sharp turn at 0 is what makes the landing look like an impact instead of a smooth float.
Animation BouncingHeart(const QColor& fill, int size) {
    return {size, size, 12, 6, [=](QPainter& p, int i, int n) {
                // Starts at the top of the bounce.
                const qreal up = std::abs(std::cos(M_PI * Phase(i, n)));
                // Squashing starts below a height of 0.25 and reaches 0.85 at the ground, with no
                // step at the threshold. At 12 frames only frame 6 is low enough, since its
                // neighbours are still at about 0.259.
                const qreal squash = up < 0.25 ? 1.0 - (0.25 - up) * 0.6 : 1.0;
                // The width is divided by the same factor that the height is multiplied by, so the
                // heart keeps its area. At 0.85 it is about 0.71 of the size wide and 0.46 high.
                const qreal w = size * 0.6 / squash;
                const qreal h = size * 0.54 * squash;
                // This is the lower tip of the heart, not its centre. It sits at 0.94 of the size
                // on landing and at 0.64 at the top, and the box is built upwards from it so that
                // squashing does not lift the heart off the ground.
                const qreal bottom = size * 0.94 - up * size * 0.3;
                // The shadow is drawn before the heart so that the heart covers it on landing. Its
                // half width shrinks from 0.2 of the size at the ground to 0.12 at the top. The
                // inner lambda exists because addEllipse changes a path and returns nothing.
                FillOutlined(p, QPainterPath([&] {
                                 QPainterPath s;
                                 s.addEllipse(QPointF(size / 2.0, size * 0.95),
                                              size * (0.2 - 0.08 * up), size * 0.03);
                                 return s;
                             }()),
                             colour::Slate, 0);
                ShinyHeart(p, QRectF(size / 2.0 - w / 2, bottom - h, w, h), fill,
                           OutlineWidth(size));
            }};
}

Animation PulsingHeart(const QColor& fill, const QString& word, int size) {
    return {size, size, 10, 7, [=](QPainter& p, int i, int n) {
                // Two quick beats then a rest.
                const qreal t = Phase(i, n);
                // The first beat has full strength, the second 0.6, each a half sine over a fifth
                // of the loop. At 10 frames the peaks fall on frames 1 and 3, and the other frames
                // show the heart at rest size.
                const qreal beat = t < 0.2   ? std::sin(M_PI * t / 0.2)
                                   : t < 0.4 ? 0.6 * std::sin(M_PI * (t - 0.2) / 0.2)
                                             : 0;
                // The heart is 0.7 of the size at rest, 0.86 at the first beat and about 0.8 at
                // the second.
                const qreal s = size * (0.7 + 0.16 * beat);
                const QRectF box(size / 2.0 - s / 2, size / 2.0 - s * 0.46, s, s * 0.92);
                ShinyHeart(p, box, fill, OutlineWidth(size));
                // An empty word gives a plain heart. The text box is measured from the heart's
                // box, so the word grows and shrinks with the beat.
                if (!word.isEmpty())
                    DrawText(p, word, Face::Heading,
                             QRectF(box.left() + s * 0.2, box.top() + s * 0.3, s * 0.6, s * 0.24),
                             colour::White);
            }};
}

// The number of dots is also the number of frames, so the bright head moves on by one dot per
// frame and is back at the first dot when the loop restarts. The dot count must be above zero.
Animation DotSpinner(const QColor& tone, int dots, int size) {
    return {size, size, dots, 6, [=](QPainter& p, int i, int) {
                const QPointF c(size / 2.0, size / 2.0);
                for (int k = 0; k < dots; ++k) {
                    // The age is how many frames ago the head was at dot k. Adding dots before the
                    // modulo keeps the result from going negative: frame 1, dot 6 of 8 gives (1 -
                    // 6 + 8) % 8 = 3.
                    const int age = (i - k + dots) % dots;
                    const qreal a = 2 * M_PI * k / dots;
                    // Dots shrink with age. With 8 dots the head has a radius of 0.1 of the size
                    // and the oldest, at age 7, about 0.048.
                    const qreal r = size * (0.1 - 0.06 * age / dots);
                    // The head keeps the plain tone, the younger half gets paler and the rest are
                    // silver. The factor is a whole percentage: age 2 of 8 gives 100 + 120 / 8 =
                    // 115.
                    const QColor fill = age == 0         ? tone
                                        : age < dots / 2 ? tone.lighter(100 + 60 * age / dots)
                                                         : colour::Silver;
                    // Using the sine for x and the negative cosine for y puts dot 0 at the top and
                    // counts clockwise, because y grows downwards on the screen.
                    FillOutlined(p, Circle(c + QPointF(std::sin(a), -std::cos(a)) * size * 0.34, r),
                                 fill, size / 60.0);
                }
            }};
}

// Draws a silver track and runs one arc, or two opposite ones, around it. A full turn per loop is
// needed for the single arc, which has no symmetry to shorten it.
Animation ArcSpinner(const QColor& tone, bool twin, int size) {
    return {size, size, 12, 6, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal o = OutlineWidth(size);
                const qreal r = size * 0.36;
                // The ink ring is wider than the silver one drawn over it by one outline width on
                // each side, and that difference is the visible outline.
                p.setPen(QPen(colour::Ink, size * 0.12 + o * 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, r, r);
                p.setPen(QPen(colour::Silver, size * 0.12));
                p.drawEllipse(c, r, r);
                // Flat caps end the arc exactly at its angle. Other caps would add half a pen
                // width at both ends and make it look longer than 100 degrees.
                p.setPen(QPen(tone, size * 0.12, Qt::SolidLine, Qt::FlatCap));
                // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock,
                // so the minus sign makes the arc run clockwise. Frame 3 of 12 gives -90 * 16 =
                // -1440.
                const int start = qRound(-360.0 * Phase(i, n) * 16);
                const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
                p.drawArc(box, start, 100 * 16);
                // The second arc starts half a turn away, which leaves gaps of 80 degrees between
                // the two.
                if (twin) p.drawArc(box, start + 180 * 16, 100 * 16);
            }};
}

Animation ProgressBar(const QColor& tone, bool percent, int width, int height) {
    return {width, height, 16, 8, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(height);
                const QRectF bar(o * 1.5, height * 0.52, width - o * 3, height * 0.36);
                // The bar fills before the loop ends and then holds. With 16 frames the divisor is
                // 13, so frame 0 shows 1/13, or 8%, and frames 12 to 15 stay at 100%. The frame
                // count must be above 3.
                const qreal done = std::min(1.0, (i + 1.0) / (n - 3));
                DrawText(p,
                         percent ? QStringLiteral("%1%").arg(qRound(done * 100))
                                 : QStringLiteral("LOADING"),
                         Face::Heading,
                         QRectF(width * 0.2, height * 0.06, width * 0.6, height * 0.34),
                         colour::White, o * 0.7);
                FillOutlined(p, RoundRect(bar, bar.height() / 2), colour::White, o);
                // The fill is inset by one outline width on all sides, and progress scales its
                // width alone, so it grows from a fixed left edge and ends just inside the right
                // one.
                const QRectF fill(bar.left() + o, bar.top() + o, (bar.width() - 2 * o) * done,
                                  bar.height() - 2 * o);
                // Rounding by half the height needs a shape at least that wide. While the fill is
                // no wider than it is high it is left out, instead of being drawn with bent ends.
                if (fill.width() > fill.height())
                    FillOutlined(p, RoundRect(fill, fill.height() / 2), tone, 0);
            }};
}

// Draws a four-pointed star, or nothing when the radius is below one pixel. Callers can therefore
// pass a radius that goes through zero without leaving a speck of outline.
void Twinkle(QPainter& p, QPointF c, qreal r, const QColor& fill, qreal o) {
    if (r < 1) return;
    FillOutlined(p, Star(c, r, r * 0.28, 4), fill, o);
}

// The places and time offsets are chosen once, before the lambda is made, so the frames share one
// layout. Drawing random numbers inside the lambda would make the sparkles jump about.
Animation Sparkles(const QColor& fill, int size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<QPointF> at;
    std::vector<qreal> offset;
    for (int k = 0; k < 5; ++k) {
        // The places are fractions of the size from 0.18 to about 0.81. The small sparkles reach
        // out by 0.14 at most, so they stay inside the picture.
        at.emplace_back(0.18 + 0.64 * (random() % 100) / 100.0,
                        0.18 + 0.64 * (random() % 100) / 100.0);
        offset.push_back(k / 5.0);
    }
    // The first sparkle is the big one and is moved to the centre. Replacing it after the random
    // draws leaves the other four places as the seed gave them.
    at[0] = QPointF(0.5, 0.5);
    return {size, size, 12, 7, [=](QPainter& p, int i, int n) {
                for (int k = 0; k < 5; ++k) {
                    // The fifths in the offsets make the sparkles peak in turn. Each wraps from 1
                    // back to 0 where the sine is zero, so the wrap falls at a moment when the
                    // sparkle has no size.
                    const qreal t = std::fmod(Phase(i, n) + offset[k], 1.0);
                    // The centre star reaches 0.3 of the size at t = 0.5 and the others 0.14. At
                    // frame 0 the centre star has radius zero, so it is missing from the first
                    // picture.
                    const qreal r = size * (k == 0 ? 0.3 : 0.14) * std::sin(M_PI * t);
                    Twinkle(p, QPointF(size * at[k].x(), size * at[k].y()), r, fill, size / 70.0);
                }
            }};
}

// One burst is drawn per colour, and an empty list gives blank frames. The colours are copied into
// the lambda, so the caller's vector need not outlive the call.
Animation Fireworks(const std::vector<QColor>& tones, int size) {
    return {
        size, size, 16, 7, [=](QPainter& p, int i, int n) {
            for (int b = 0; b < static_cast<int>(tones.size()); ++b) {
                // The bursts are spread evenly over the loop; three colours start at 0, 1/3 and
                // 2/3. The wrap keeps each burst's own clock between 0 and 1.
                const qreal t = std::fmod(Phase(i, n) + b / static_cast<qreal>(tones.size()), 1.0);
                // The places come from the index, with three columns and two rows. Bursts 0 to 3
                // land at (0.3, 0.3), (0.5, 0.65), (0.7, 0.3) and (0.3, 0.65) of the size, and a
                // place repeats from the seventh burst on.
                const QPointF c(size * (0.3 + 0.4 * ((b * 7) % 3) / 2.0),
                                size * (0.3 + 0.35 * (b % 2)));
                // The square root makes sparks shoot out fast and then slow down: a quarter of the
                // way through they have covered half the distance. The drop grows with the square
                // of time, as falling does.
                const qreal r = size * 0.28 * std::sqrt(t);
                const qreal fall = size * 0.08 * t * t;
                // A burst begins as a small white flash with no rays. For the first burst this
                // covers frames 0 and 1 of 16, as frame 2 is already at 0.125.
                if (t < 0.12) {
                    FillOutlined(p, Star(c, size * 0.1, size * 0.03, 4), colour::White,
                                 size / 120.0);
                    continue;
                }
                const int rays = 12;
                for (int k = 0; k < rays; ++k) {
                    // Adding the burst index turns each burst by a further radian, so the rays of
                    // neighbouring bursts do not line up.
                    const qreal a = 2 * M_PI * k / rays + b;
                    const QPointF dir(std::sin(a), -std::cos(a));
                    const qreal fade = 1 - t;
                    // Rays stop just before they would wrap back to the centre. For the first
                    // burst, frame 13 still draws with a fade of 0.1875, while frames 14 and 15
                    // draw nothing.
                    if (fade < 0.15) continue;
                    // A streak behind each spark.
                    const QPointF tail = c + dir * r * (0.55 + 0.3 * t) + QPointF(0, fall * 0.7);
                    // The streak gets shorter as the burst ages, because the tail moves from about
                    // 0.6 of the radius towards 0.8. The head also drops more than the tail, which
                    // tips the streak downwards.
                    const QPointF head = c + dir * r + QPointF(0, fall);
                    // The ink line has a constant extra width, so the outline stays the same while
                    // the coloured line on top gets thinner with the fade.
                    p.setPen(QPen(colour::Ink, size * 0.035 * fade + size / 60.0, Qt::SolidLine,
                                  Qt::RoundCap));
                    p.drawLine(tail, head);
                    p.setPen(QPen(tones[b], size * 0.035 * fade, Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(tail, head);
                }
            }
        }};
}

Animation EqualizerBars(const QColor& low, const QColor& high, int width, int height) {
    return {width, height, 12, 6, [=](QPainter& p, int i, int n) {
                const int bars = 7;
                // The cast keeps the fraction: 160 / 7 is 22.86, not 22, so the seven columns fill
                // the whole width.
                const qreal bw = width / static_cast<qreal>(bars);
                for (int k = 0; k < bars; ++k) {
                    // The sine is mapped to 0 to 1 first, so a level stays between 0.25 and 0.95.
                    // The phase is multiplied by a whole 1, 2 or 3, so each bar completes whole
                    // cycles and the loop closes. The k * 0.37 part just puts the bars out of
                    // step.
                    const qreal level =
                        0.25 + 0.7 * (0.5 + 0.5 * std::sin(2 * M_PI *
                                                           (Phase(i, n) * (1 + k % 3) + k * 0.37)));
                    // Two pixels are kept free below the bars, and at least two above, for the
                    // outline. At a height of 112 the tallest bar is 108 * 0.95, or about 103.
                    const qreal h = (height - 4) * level;
                    const QRectF bar(k * bw + bw * 0.15, height - 2 - h, bw * 0.7, h);
                    // The whole bar changes colour once its level passes 0.75; it is not split
                    // into a low and a high part.
                    FillOutlined(p, RoundRect(bar, bw * 0.12), level > 0.75 ? high : low,
                                 width / 120.0);
                }
            }};
}

Animation SignalBars(int size) {
    return {size, size, 10, 12, [=](QPainter& p, int i, int) {
                // Holds the index of the last lit bar, so frame 0 gives -1 and lights none. Frame
                // 1 lights one bar, frame 4 lights all four, and the later frames hold that
                // picture.
                const int lit = std::min(i, 5) - 1;
                for (int k = 0; k < 4; ++k) {
                    // The heights are 0.22, 0.44, 0.66 and 0.88 of the size. Each bar's top is
                    // worked out from a shared base line at 0.94, so they all stand level.
                    const qreal h = size * (0.22 + 0.22 * k);
                    FillOutlined(
                        p,
                        RoundRect(QRectF(size * (0.08 + 0.23 * k), size * 0.94 - h, size * 0.16, h),
                                  size * 0.03),
                        k <= lit ? colour::Green : colour::Silver, OutlineWidth(size));
                }
            }};
}

Animation WifiWaves(int size) {
    return {size, size, 8, 14, [=](QPainter& p, int i, int) {
                const QPointF c(size / 2.0, size * 0.84);
                const qreal o = OutlineWidth(size);
                for (int k = 0; k < 3; ++k) {
                    const qreal r = size * (0.24 + 0.17 * k);
                    // The arcs light from the inside out. Frames 0 and 1 light none, frame 2
                    // lights one, frame 3 two, and frames 4 to 7 all three.
                    const QColor tone = k < i - 1 ? colour::Blue : colour::Silver;
                    // The first pass lays down a wider ink arc and the second covers it with the
                    // colour. An arc has no area to fill, so its outline has to be made this way.
                    for (int pass = 0; pass < 2; ++pass) {
                        p.setPen(QPen(pass ? tone : colour::Ink, size * 0.09 + (pass ? 0 : o * 2),
                                      Qt::SolidLine, Qt::RoundCap));
                        p.setBrush(Qt::NoBrush);
                        // The arc starts at 45 degrees and spans 90, in sixteenths of a degree,
                        // which gives the quarter that faces straight up.
                        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
                    }
                }
                FillOutlined(p, Circle(c, size * 0.08), colour::Blue, o);
            }};
}

Animation BatteryCharging(int width, int height) {
    return {
        width, height, 10, 14, [=](QPainter& p, int i, int) {
            const qreal o = OutlineWidth(height);
            const QRectF body(o * 2, height * 0.2, width * 0.84, height * 0.6);
            // The terminal is drawn before the body, so the body's outline covers the edge where
            // they meet.
            FillOutlined(
                p, RoundRect(QRectF(body.right(), height * 0.38, width * 0.08, height * 0.24), o),
                colour::Ink, 0);
            FillOutlined(p, RoundRect(body, height * 0.1), colour::White, o);
            // Frame 0 is empty, frames 1 to 4 add one cell each, and the full battery is held to
            // frame 9. The cells turn from amber to green together when the fourth appears.
            const int cells = std::min(i, 4);
            // The inside width, less 1.5 outline widths at either end, is split into four. Each
            // cell is then drawn one outline width narrower than its share, which makes the gaps.
            const qreal cw = (body.width() - o * 3) / 4;
            for (int k = 0; k < cells; ++k)
                FillOutlined(p,
                             RoundRect(QRectF(body.left() + o * 1.5 + k * cw + o * 0.5,
                                              body.top() + o * 1.5, cw - o, body.height() - o * 3),
                                       o),
                             cells == 4 ? colour::Green : colour::Amber, 0);
            QPainterPath bolt;
            const QPointF c = body.center();
            const qreal s = body.height() * 0.42;
            // The six corners come in pairs mirrored through the centre: (0.2, -1) matches (-0.2,
            // 1), and so on. A change to one corner needs the opposite change in its partner to
            // keep the bolt balanced.
            bolt.moveTo(c + QPointF(s * 0.2, -s));
            bolt.lineTo(c + QPointF(-s * 0.45, s * 0.12));
            bolt.lineTo(c + QPointF(-s * 0.02, s * 0.12));
            bolt.lineTo(c + QPointF(-s * 0.2, s));
            bolt.lineTo(c + QPointF(s * 0.45, -s * 0.12));
            bolt.lineTo(c + QPointF(s * 0.02, -s * 0.12));
            bolt.closeSubpath();
            FillOutlined(p, bolt, colour::Yellow, o * 0.7);
        }};
}

// The sixteen-pointed star turns by 22.5 degrees per loop, one point spacing, so it closes without
// a full turn. The swelling uses Wave, which also starts and ends at rest.
Animation BurstBadge(const QString& text, const QColor& fill, int size) {
    return {size, size, 12, 7, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal s = 1.0 + 0.06 * Wave(i, n);
                const qreal o = OutlineWidth(size);
                // At its largest the star reaches 0.46 * 1.06, about 0.488 of the size. Taking the
                // outline width off the radius leaves room for the stroke inside the image.
                FillOutlined(
                    p,
                    Star(c, size * 0.46 * s - o, size * 0.38 * s - o, 16, 360.0 / 16 * Phase(i, n)),
                    fill, o);
                // The text box is scaled by the same s as the star, so the word swells with the
                // badge but does not turn.
                DrawText(p, text, Face::Heading,
                         QRectF(c.x() - size * 0.26 * s, c.y() - size * 0.13 * s, size * 0.52 * s,
                                size * 0.26 * s),
                         colour::White, o * 0.6);
            }};
}

Animation SwingingTag(const QString& text, const QColor& fill, int width, int height) {
    return {width, height, 16, 7, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(width);
                const QPointF pin(width / 2.0, height * 0.08);
                // Moving the origin to the pin before rotating makes the string, tag and text
                // swing from that point. The transform is not undone at the end, so each frame has
                // to start with an untransformed painter.
                p.translate(pin);
                // The sine gives one full swing per loop, 14 degrees to either side, starting
                // upright at frame 0.
                p.rotate(14 * std::sin(2 * M_PI * Phase(i, n)));
                p.setPen(OutlinePen(o * 0.8, colour::Brown));
                p.drawLine(QPointF(0, 0), QPointF(0, height * 0.2));
                // After this quarter turn the x axis points down the string, so the box's x is the
                // distance below the pin and its y runs across the tag.
                p.rotate(90);
                const QRectF box(height * 0.16, -width * 0.3, height * 0.74, width * 0.6);
                FillOutlined(p, Tag(box, box.height() * 0.08), fill, o);
                // Undoing just the quarter turn lets the text read across the tag while it keeps
                // the swing.
                p.rotate(-90);
                DrawText(p, text, Face::Heading,
                         QRectF(-width * 0.22, height * 0.42, width * 0.44, height * 0.3),
                         colour::White);
                // The pin comes last so that it covers the upper end of the string.
                FillOutlined(p, Circle(QPointF(0, 0), o * 1.5), colour::Silver, o * 0.5);
            }};
}

Animation Ripples(const QColor& tone, int size) {
    return {size, size, 12, 7, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal o = OutlineWidth(size);
                for (int k = 0; k < 3; ++k) {
                    // The three rings are a third of a loop apart, so as one fades out another has
                    // just left the middle.
                    const qreal t = std::fmod(Phase(i, n) + k / 3.0, 1.0);
                    // A ring starts at 0.14 of the size with a line of 0.05, so its inner edge
                    // lies at 0.115, just under the centre disc of radius 0.12. It seems to come
                    // out of the disc for that reason.
                    const qreal r = size * (0.14 + 0.32 * t);
                    const qreal w = size * 0.05 * (1 - t);
                    // Rings thinner than 1.2 pixels are dropped, which hides the jump back to the
                    // centre. At a size of 128 that happens once t passes about 0.81.
                    if (w < 1.2) continue;
                    p.setPen(QPen(tone, w));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(c, r, r);
                }
                FillOutlined(p, Circle(c, size * 0.12), tone, o);
            }};
}

Animation Gears(bool pair, int size) {
    return {size, size, 12, 6, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(size);
                // The eight-toothed gear turns by one tooth, 45 degrees, in a loop, after which it
                // looks the same as at the start.
                const qreal turn = Phase(i, n) * 360.0 / 8;
                // Cuts the axle hole out of the gear shape, so the background shows through and
                // the outline also runs around the hole. Capturing by reference is fine because
                // the helper is used within this one call.
                auto gear = [&](QPointF c, qreal r, int teeth, qreal degrees, const QColor& fill) {
                    FillOutlined(
                        p, Gear(c, r, r * 0.78, teeth, degrees).subtracted(Circle(c, r * 0.3)),
                        fill, o);
                };
                if (pair) {
                    gear(QPointF(size * 0.36, size * 0.4), size * 0.3, 8, turn, colour::Slate);
                    // The small gear turns the other way at 8/6 of the speed, so the teeth pass at
                    // the same rate. In one loop it turns 60 degrees, which is one of its six
                    // teeth. The extra 30 degrees is half a tooth, so teeth face gaps.
                    gear(QPointF(size * 0.72, size * 0.72), size * 0.22, 6, -turn * 8 / 6 + 30,
                         colour::Amber);
                } else {
                    gear(QPointF(size / 2.0, size / 2.0), size * 0.44, 8, turn, colour::Gray);
                }
            }};
}

Animation Snowfall(int size) {
    // The fixed seed and the list built here give the flakes one layout that the lambda keeps for
    // the whole loop.
    std::mt19937 random(9);
    std::vector<QPointF> flakes;
    for (int k = 0; k < 9; ++k)
        flakes.emplace_back((random() % 100) / 100.0, (random() % 100) / 100.0);
    return {size, size, 16, 8, [=](QPainter& p, int i, int n) {
                for (int k = 0; k < static_cast<int>(flakes.size()); ++k) {
                    // Each flake falls by exactly one whole height per loop and wraps at the
                    // bottom, so after the last frame it is back at its own start.
                    const qreal y = std::fmod(flakes[k].y() + Phase(i, n), 1.0);
                    // The sideways drift is one full sine per loop, which brings the flake back to
                    // its column. The k * 0.3 part keeps the flakes from drifting in step.
                    const qreal x =
                        flakes[k].x() + 0.04 * std::sin(2 * M_PI * (Phase(i, n) + k * 0.3));
                    const QPointF c(size * (0.1 + 0.8 * x), size * (0.05 + 0.9 * y));
                    const qreal r = size * (0.04 + 0.03 * (k % 3));
                    p.setPen(QPen(colour::Navy, r * 0.6, Qt::SolidLine, Qt::RoundCap));
                    // The navy lines of a flake are all drawn before the white ones. Drawing arm
                    // by arm would let a later navy line cut across the white core of an earlier
                    // one.
                    for (int a = 0; a < 3; ++a) {
                        // Three lines through the centre make six arms. The flake turns by half a
                        // turn per loop, a multiple of the 60 degrees after which it looks the
                        // same.
                        const qreal ang = M_PI * a / 3 + Phase(i, n) * M_PI;
                        p.drawLine(c - QPointF(std::cos(ang), std::sin(ang)) * r,
                                   c + QPointF(std::cos(ang), std::sin(ang)) * r);
                    }
                    p.setPen(QPen(colour::White, r * 0.28, Qt::SolidLine, Qt::RoundCap));
                    for (int a = 0; a < 3; ++a) {
                        const qreal ang = M_PI * a / 3 + Phase(i, n) * M_PI;
                        p.drawLine(c - QPointF(std::cos(ang), std::sin(ang)) * r,
                                   c + QPointF(std::cos(ang), std::sin(ang)) * r);
                    }
                }
            }};
}

Animation RainCloud(int size) {
    return {size, size, 12, 6, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(size);
                for (int k = 0; k < 5; ++k) {
                    // The offset of 0.37 scatters the drops: at frame 0 they are at 0, 0.37, 0.74,
                    // 0.11 and 0.48 of their fall.
                    const qreal t = std::fmod(Phase(i, n) + k * 0.37, 1.0);
                    const QPointF top(size * (0.24 + 0.13 * k), size * (0.5 + 0.4 * t));
                    FillOutlined(
                        p, Drop(QRectF(top.x() - size * 0.03, top.y(), size * 0.06, size * 0.1)),
                        colour::Sky, o * 0.5);
                }
                // The cloud is drawn last and reaches down to 0.56 of the size, while the drops
                // start at 0.5. They therefore appear from behind it, and their return to the top
                // is partly hidden.
                FillOutlined(p, Cloud(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.5)),
                             colour::Silver, o);
            }};
}

Animation TurningSun(int size) {
    return {size, size, 12, 7, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal o = OutlineWidth(size);
                // Twelve rays repeat every 30 degrees, so a turn of that much closes the loop. The
                // face is drawn without rotation and stays upright.
                FillOutlined(p, Star(c, size * 0.46, size * 0.32, 12, 30.0 * Phase(i, n)),
                             colour::Orange, o);
                FillOutlined(p, Circle(c, size * 0.28), colour::Yellow, o);
                p.setPen(Qt::NoPen);
                p.setBrush(colour::Ink);
                p.drawEllipse(c + QPointF(-size * 0.09, -size * 0.03), size * 0.03, size * 0.04);
                p.drawEllipse(c + QPointF(size * 0.09, -size * 0.03), size * 0.03, size * 0.04);
                p.setPen(QPen(colour::Ink, o, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                // Qt counts the angle counterclockwise from three o'clock, so the span from 200 to
                // 340 degrees passes through the bottom and makes a smile.
                p.drawArc(QRectF(c.x() - size * 0.1, c.y() - size * 0.04, size * 0.2, size * 0.16),
                          200 * 16, 140 * 16);
            }};
}

Animation Candle(int width, int height) {
    return {
        width, height, 8, 8, [=](QPainter& p, int i, int n) {
            const qreal o = OutlineWidth(width);
            FillOutlined(p,
                         RoundRect(QRectF(width * 0.3, height * 0.42, width * 0.4, height * 0.54),
                                   width * 0.04),
                         colour::Cream, o);
            p.setPen(OutlinePen(o * 0.8));
            p.drawLine(QPointF(width * 0.5, height * 0.42), QPointF(width * 0.5, height * 0.36));
            // The flame leans once to each side per loop and stretches twice. Both are whole
            // cycles, so shape and motion match where the loop joins.
            const qreal sway = 0.05 * std::sin(2 * M_PI * Phase(i, n));
            const qreal tall = 1.0 + 0.12 * std::sin(4 * M_PI * Phase(i, n));
            QPainterPath flame;
            const QPointF base(width * 0.5, height * 0.38);
            // The base stays put and only the tip moves, by up to 0.1 of the width sideways. The
            // last curve below ends on this same expression, and the two must change together or
            // the flame will not close.
            flame.moveTo(base + QPointF(width * sway * 2, -height * 0.3 * tall));
            flame.cubicTo(base + QPointF(width * 0.18, -height * 0.12),
                          base + QPointF(width * 0.16, 0), base);
            flame.cubicTo(base + QPointF(-width * 0.16, 0),
                          base + QPointF(-width * 0.18, -height * 0.12),
                          base + QPointF(width * sway * 2, -height * 0.3 * tall));
            FillOutlined(p, flame, colour::Orange, o * 0.7);
            // The inner flame is measured from the base alone, so it stays still while the outer
            // one moves around it.
            FillOutlined(p,
                         Drop(QRectF(base.x() - width * 0.06, base.y() - height * 0.14,
                                     width * 0.12, height * 0.13)),
                         colour::Yellow, 0);
        }};
}

Animation OrbitDots(int size) {
    return {size, size, 16, 6, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal o = OutlineWidth(size);
                // The centre is drawn before the dots, so a dot that crosses it passes in front on
                // the near and the far side alike.
                FillOutlined(p, Circle(c, size * 0.14), colour::Amber, o);
                const QColor tones[] = {colour::Red, colour::Blue, colour::Green};
                for (int k = 0; k < 3; ++k) {
                    // The dots are a third of a turn apart. The path is 0.36 of the size wide and
                    // 0.16 high to either side, which makes the circle look tilted.
                    const qreal a = 2 * M_PI * (Phase(i, n) + k / 3.0);
                    const QPointF at =
                        c + QPointF(std::cos(a) * size * 0.36, std::sin(a) * size * 0.16);
                    FillOutlined(p, Circle(at, size * 0.07), tones[k], o * 0.7);
                }
            }};
}

// With right set, the arrow points sideways and the text stands to its left. Otherwise the arrow
// points down and the text is ignored, so callers pass an empty string.
Animation BouncingArrow(const QString& text, bool right, int width, int height) {
    return {width, height, 12, 6, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(std::min(width, height));
                // The shift is 0 at frame 0 and peaks at 0.1 half way. The absolute value makes
                // one push per loop; the right arrow's end point moves from 0.86 to 0.96 of the
                // width and back.
                const qreal shift = 0.1 * std::abs(std::sin(M_PI * Phase(i, n)));
                if (right) {
                    DrawText(p, text, Face::Heading,
                             QRectF(width * 0.04, height * 0.3, width * 0.44, height * 0.4),
                             colour::White, o * 0.7);
                    FillOutlined(p,
                                 Arrow(QPointF(width * (0.54 + shift), height / 2.0),
                                       QPointF(width * (0.86 + shift), height / 2.0), height * 0.2,
                                       height * 0.3),
                                 colour::Amber, o);
                } else {
                    FillOutlined(p,
                                 Arrow(QPointF(width / 2.0, height * (0.06 + shift)),
                                       QPointF(width / 2.0, height * (0.84 + shift)), width * 0.26,
                                       width * 0.36),
                                 colour::Red, o);
                }
            }};
}

Animation SubscribeBell(int width, int height) {
    return {width, height, 12, 6, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(height);
                const QRectF button(o * 1.5, height * 0.2, width * 0.7, height * 0.6);
                FillOutlined(p, RoundRect(button, height * 0.12), colour::Red, o);
                DrawText(
                    p, QStringLiteral("SUBSCRIBE"), Face::Heading,
                    button.adjusted(width * 0.06, height * 0.18, -width * 0.06, -height * 0.18),
                    colour::White);
                const qreal t = Phase(i, n);
                // The bell rings in the first half and rests in the second. The sine completes one
                // cycle by t = 0.5 while the last factor falls from 1 to 0, so frame 1 tilts by
                // about 16 degrees and frame 4 by about -6.
                const qreal swing = t < 0.5 ? 22 * std::sin(4 * M_PI * t) * (1 - t * 2) : 0;
                // The origin moves to the top of the bell, where its path also starts, so it
                // swings from there. The button and its text are already drawn and are not
                // affected.
                p.translate(width * 0.86, height * 0.16);
                p.rotate(swing);
                const qreal s = height * 0.6;
                QPainterPath bell;
                bell.moveTo(0, 0);
                bell.cubicTo(s * 0.3, 0, s * 0.28, s * 0.38, s * 0.36, s * 0.56);
                bell.lineTo(s * 0.42, s * 0.66);
                bell.lineTo(-s * 0.42, s * 0.66);
                bell.lineTo(-s * 0.36, s * 0.56);
                bell.cubicTo(-s * 0.28, s * 0.38, -s * 0.3, 0, 0, 0);
                // The clapper comes first so that the rim of the bell, at 0.66 s, covers its top
                // at 0.64 s.
                FillOutlined(p, Circle(QPointF(0, s * 0.74), s * 0.1), colour::Amber, o);
                FillOutlined(p, bell, colour::Amber, o);
            }};
}

Animation TickingClock(int size) {
    // With 12 frames the red hand moves 30 degrees per frame, so it lands on one of the twelve
    // marks each time.
    return {size, size, 12, 12, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal o = OutlineWidth(size);
                FillOutlined(p, Circle(c, size * 0.44), colour::White, o * 1.4);
                p.setPen(QPen(colour::Ink, o * 0.8, Qt::SolidLine, Qt::RoundCap));
                for (int k = 0; k < 12; ++k) {
                    const qreal a = M_PI * k / 6;
                    const QPointF dir(std::sin(a), -std::cos(a));
                    p.drawLine(c + dir * size * 0.33, c + dir * size * 0.38);
                }
                p.setPen(QPen(colour::Ink, o * 1.4, Qt::SolidLine, Qt::RoundCap));
                // The two ink hands are fixed. Moving them would break the loop, since they would
                // not be back in place after one turn of the red hand.
                p.drawLine(c, c + QPointF(0, -size * 0.24));
                p.drawLine(c, c + QPointF(size * 0.16, size * 0.04));
                const qreal a = 2 * M_PI * Phase(i, n);
                p.setPen(QPen(colour::Red, o * 0.8, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * size * 0.34);
                // The hub is drawn last to cover the point where the three hands meet.
                FillOutlined(p, Circle(c, size * 0.04), colour::Red, 0);
            }};
}

Animation RisingBubbles(int size) {
    return {size, size, 16, 7, [=](QPainter& p, int i, int n) {
                for (int k = 0; k < 6; ++k) {
                    // The six bubbles are a sixth of a loop apart, so they are spread over the
                    // whole height at any moment.
                    const qreal t = std::fmod(Phase(i, n) + k / 6.0, 1.0);
                    // The index gives three basic sizes, and a bubble grows from 60% to its full
                    // radius on the way up.
                    const qreal r = size * (0.05 + 0.025 * (k % 3)) * (0.6 + 0.4 * t);
                    const QPointF c(
                        size * (0.2 + 0.12 * k) + size * 0.05 * std::sin(2 * M_PI * t + k),
                        size * (0.92 - 0.8 * t));
                    p.setPen(QPen(colour::Blue, size / 40.0));
                    p.setBrush(colour::Sky.lighter(140));
                    p.drawEllipse(c, r, r);
                    p.setPen(Qt::NoPen);
                    p.setBrush(colour::White);
                    // The highlight is placed and sized by r, so it keeps its position at the
                    // upper left as the bubble grows.
                    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.35), r * 0.25, r * 0.25);
                }
            }};
}

Animation Radar(int size) {
    return {
        size, size, 16, 6, [=](QPainter& p, int i, int n) {
            const QPointF c(size / 2.0, size / 2.0);
            const qreal o = OutlineWidth(size);
            const QColor green(0x3C, 0xE0, 0x78);
            FillOutlined(p, Circle(c, size * 0.44), QColor(0x0E, 0x2A, 0x1A), o);
            p.setPen(QPen(green.darker(160), o * 0.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, size * 0.3, size * 0.3);
            p.drawEllipse(c, size * 0.16, size * 0.16);
            p.drawLine(QPointF(c.x() - size * 0.44, c.y()), QPointF(c.x() + size * 0.44, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - size * 0.44), QPointF(c.x(), c.y() + size * 0.44));
            const qreal deg = 360.0 * Phase(i, n);
            QPainterPath wedge;
            wedge.moveTo(c);
            // The hand's angle runs clockwise from the top, but arcTo counts counterclockwise from
            // three o'clock, hence 90 - deg. The positive 40 degrees then spread behind the hand:
            // at 90 degrees the hand points right and the wedge covers the 40 degrees above it.
            wedge.arcTo(QRectF(c.x() - size * 0.42, c.y() - size * 0.42, size * 0.84, size * 0.84),
                        90 - deg, 40);
            wedge.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(green.darker(130));
            p.drawPath(wedge);
            const qreal a = qDegreesToRadians(deg);
            p.setPen(QPen(green, o));
            p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * size * 0.42);
            // The blip lies about 117 degrees clockwise from the top. It shows while the hand is
            // between 60 and 200 degrees, which at 16 frames means frames 3 to 8.
            if (deg > 60 && deg < 200)
                FillOutlined(p, Circle(c + QPointF(size * 0.2, size * 0.1), size * 0.04), green, 0);
        }};
}

Animation Typing(const QString& word, int width, int height) {
    // A letter takes two frames and six more are added for the finished word: 5 letters give 16
    // frames and 7 give 20. The limits raise an empty word to 8 frames and stop at 24, which 9
    // letters already reach.
    const int frames = std::clamp(static_cast<int>(word.size()) * 2 + 6, 8, 24);
    return {width, height, frames, 10, [=](QPainter& p, int frame, int n) {
                // The loop starts on the finished word, so still previews show all of it.
                const int i = (frame + 2 * static_cast<int>(word.size())) % n;
                const qreal o = OutlineWidth(height);
                const QRectF box(o * 2, o * 2, width - o * 4, height - o * 4);
                FillOutlined(p, RoundRect(box, height * 0.12), colour::Ink, o * 0.6, colour::Slate);
                // One more letter appears every second step. For a 5-letter word, frame 0 maps to
                // step 10, where 10 / 2 + 1 = 6 is cut to 5 and the whole word shows; typing
                // starts again from one letter at step 0.
                const int shown = std::min<int>(word.size(), i / 2 + 1);
                // The width is shared by one more cell than there are letters, which leaves room
                // for the cursor after the last one. It also keeps the divisor above zero for an
                // empty word.
                const qreal cell = (box.width() - height * 0.4) / (word.size() + 1);
                const QRectF textBox(box.left() + height * 0.2, box.top() + height * 0.25,
                                     cell * word.size(), height * 0.42);
                // Each letter is drawn in its own cell. Fitting the partial word into one box
                // instead could shift or resize the letters as it grows.
                for (int k = 0; k < shown; ++k)
                    DrawText(p, word.mid(k, 1), Face::Mono,
                             QRectF(textBox.left() + k * cell + cell * 0.1, textBox.top(),
                                    cell * 0.8, textBox.height()),
                             QColor(0x5C, 0xF2, 0x8C));
                // The cursor is solid while letters are still coming and blinks on even steps once
                // the word is complete.
                if (i % 2 == 0 || shown < word.size())
                    p.fillRect(QRectF(textBox.left() + shown * cell + cell * 0.15, textBox.top(),
                                      cell * 0.6, textBox.height()),
                               QColor(0x5C, 0xF2, 0x8C));
            }};
}

Animation HeartbeatLine(int width, int height) {
    return {
        width, height, 16, 6, [=](QPainter& p, int i, int n) {
            QPainterPath line;
            const qreal mid = height * 0.55;
            line.moveTo(width * 0.03, mid);
            const qreal xs[] = {0.3, 0.35, 0.4, 0.46, 0.52, 0.57, 0.62, 0.97};
            const qreal ys[] = {0, -0.12, 0, -0.4, 0.34, -0.08, 0, 0};
            // The two tables give the corners of the trace in pairs, and the loop bound must match
            // their length. Negative heights go up, so -0.4 is the tall spike and 0.34 the dip
            // after it.
            for (int k = 0; k < 8; ++k) line.lineTo(width * xs[k], mid + height * ys[k]);
            const QColor trace(0x5C, 0xF2, 0x8C);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colour::Ink, height * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(line);
            p.setPen(
                QPen(trace.darker(190), height * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(line);
            // A bright pulse runs along the trace.
            const qreal head = width * (1.3 * Phase(i, n));
            // The clip shows the bright trace through a window 0.3 of the width wide that ends at
            // head. Since head travels 1.3 widths, the window starts fully left of the picture and
            // would end fully right of it, so the jump back is unseen. The clip stays set, so this
            // has to be drawn last.
            p.setClipRect(QRectF(head - width * 0.3, 0, width * 0.3, height));
            p.setPen(QPen(trace, height * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(line);
        }};
}

Animation BouncingBall(int size) {
    return {size, size, 12, 6, [=](QPainter& p, int i, int n) {
                // Starts at the top of the bounce.
                const qreal up = std::abs(std::cos(M_PI * Phase(i, n)));
                const qreal o = OutlineWidth(size);
                p.setPen(Qt::NoPen);
                p.setBrush(colour::Slate);
                // The shadow is widest on landing and narrows as the ball rises, and it is painted
                // first so that the ball covers it.
                p.drawEllipse(QPointF(size / 2.0, size * 0.93), size * (0.2 - 0.08 * up),
                              size * 0.035);
                const qreal r = size * 0.16;
                // Only frame 6 is flattened, because the frames on either side are already at a
                // height of about 0.259. The ball is then 0.82 as high and about 1.22 times as
                // wide.
                const qreal squash = up < 0.15 ? 0.82 : 1.0;
                // The centre is worked out from the lower edge, which sits at 0.9 of the size on
                // landing whatever the squash is. Without that term the flattened ball would hang
                // above the ground.
                const QPointF c(size / 2.0, size * 0.9 - r * squash - up * size * 0.52);
                QPainterPath ball;
                ball.addEllipse(c, r / squash, r * squash);
                FillOutlined(p, ball, colour::Orange, o);
                p.setPen(QPen(colour::Ink, o * 0.8));
                p.setBrush(Qt::NoBrush);
                // The seams use the same squashed radii as the ball, so they end on its outline in
                // the flattened frame too.
                p.drawLine(c - QPointF(r / squash, 0), c + QPointF(r / squash, 0));
                p.drawEllipse(c, r * 0.45 / squash, r * squash);
            }};
}

Animation SwingingBell(int size) {
    return {size, size, 12, 7, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(size);
                // The leaves are drawn before the origin is moved, so they stay still while the
                // bell swings below them.
                FillOutlined(p,
                             Leaf(QPointF(size * 0.5, size * 0.1), QPointF(size * 0.2, size * 0.04),
                                  size * 0.06),
                             colour::Red, o);
                FillOutlined(p,
                             Leaf(QPointF(size * 0.5, size * 0.1), QPointF(size * 0.8, size * 0.04),
                                  size * 0.06),
                             colour::Red, o);
                // The pivot is placed at the top of the bell, and the parts from here on are
                // measured from it in units of s.
                p.translate(size * 0.5, size * 0.12);
                p.rotate(20 * std::sin(2 * M_PI * Phase(i, n)));
                const qreal s = size * 0.44;
                // The clapper is painted before the body, which hides its upper edge; its top at
                // 1.34 s lies above the rim at 1.4 s.
                FillOutlined(p, Circle(QPointF(0, s * 1.5), s * 0.16), colour::Gold.darker(120), o);
                QPainterPath body;
                body.moveTo(0, s * 0.1);
                body.cubicTo(s * 0.6, s * 0.1, s * 0.45, s * 0.9, s * 0.85, s * 1.4);
                body.lineTo(-s * 0.85, s * 1.4);
                body.cubicTo(-s * 0.45, s * 0.9, -s * 0.6, s * 0.1, 0, s * 0.1);
                FillOutlined(p, body, colour::Amber, o);
                // The round knob sits on the pivot and comes last, so it covers the place where
                // the leaves and the bell meet.
                FillOutlined(p, Circle(QPointF(0, 0), s * 0.12), colour::Crimson, o * 0.8);
            }};
}

Animation PixelWalker(int size) {
    return {
        size, size, 8, 10, [=](QPainter& p, int i, int) {
            // Each character is one cell: a dot is empty, g is purple, w is white and anything
            // else is drawn in ink. Seven body rows and two leg rows make a grid of 13 by 9, and
            // those numbers are repeated in the code below.
            const char* body[] = {"...g.....g...", "....g...g....", "...ggggggg...",
                                  "..gg.ggg.gg..", ".ggwkgggwkgg.", ".ggggggggggg.",
                                  ".g.ggggggg.g."};
            const char* legsA[] = {".g.g.....g.g.", "....gg.gg...."};
            const char* legsB[] = {"...g.....g...", "..g.......g.."};
            std::vector<const char*> rows(body, body + 7);
            // The pose changes every two frames, so the 8 frames hold two complete steps and end
            // ready for the first pose.
            const bool step = (i / 2) % 2;
            for (const char* row : step ? legsB : legsA) rows.push_back(row);
            // Whole-pixel cells keep the squares even. A size of 128 gives cells of 8; the figure
            // with its border is 15 cells wide, so it fits into 16.
            const int cell = size / 16;
            const int ox = (size - 13 * cell) / 2;
            // In the second pose the figure sits half a cell lower, which gives the walk its bob.
            const int oy = (size - 9 * cell) / 2 + (step ? cell / 2 : 0);
            // Without smoothing, the cell edges stay hard and neighbouring squares meet with no
            // pale seams.
            p.setRenderHint(QPainter::Antialiasing, false);
            // Cells outside the grid count as empty. The range checks come before the lookup, so
            // the loops below may ask about row -1 or column 13 without reading past the strings.
            auto lit = [&](int x, int y) {
                return y >= 0 && y < 9 && x >= 0 && x < 13 && rows[y][x] != '.';
            };
            // The loops go one cell past the grid on each side because the ink border lies outside
            // the figure.
            for (int y = -1; y <= 9; ++y) {
                for (int x = -1; x <= 13; ++x) {
                    QColor fill;
                    if (lit(x, y)) {
                        const char c = rows[y][x];
                        fill = c == 'g' ? colour::Purple : c == 'w' ? colour::White : colour::Ink;
                    } else {
                        bool near = false;
                        // An empty cell becomes ink if any of its eight neighbours is lit, so the
                        // border also closes at the corners. Other empty cells are skipped and
                        // stay clear.
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) near = near || lit(x + dx, y + dy);
                        if (!near) continue;
                        fill = colour::Ink;
                    }
                    p.fillRect(QRect(ox + x * cell, oy + y * cell, cell, cell), fill);
                }
            }
        }};
}

Animation Countdown(int size) {
    return {size, size, 12, 8, [=](QPainter& p, int i, int) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal o = OutlineWidth(size);
                // Integer division holds a number for four frames: 3 in frames 0 to 3, 2 in frames
                // 4 to 7 and 1 in frames 8 to 11.
                const int number = 3 - i / 4;
                const qreal step = (i % 4) / 4.0;
                FillOutlined(p, Circle(c, size * 0.44), colour::Navy, o);
                QPainterPath wedge;
                wedge.moveTo(c);
                // The wedge starts at twelve o'clock, and the negative sweep makes it fill
                // clockwise. Its four steps are 90, 180, 270 and 360 degrees, so the disc is full
                // just before the number changes.
                wedge.arcTo(QRectF(c.x() - size * 0.4, c.y() - size * 0.4, size * 0.8, size * 0.8),
                            90, -360 * (step + 0.25));
                wedge.closeSubpath();
                FillOutlined(p, wedge, colour::Blue, 0);
                // The digit's box shrinks from 0.42 to 0.375 of the size during a count and
                // springs back with the next number.
                const qreal s = size * (0.42 - 0.06 * step);
                DrawText(p, QString::number(number), Face::Heading,
                         QRectF(c.x() - s / 2, c.y() - s / 2, s, s), colour::White, o);
            }};
}

Animation BlinkingCat(int size) {
    return {size, size, 16, 10, [=](QPainter& p, int i, int) {
                const qreal o = OutlineWidth(size);
                const QPointF c(size / 2.0, size * 0.56);
                const qreal r = size * 0.38;
                QPainterPath head = Circle(c, r);
                // The side factor mirrors the shape, so one set of offsets serves both ears. The
                // eyes and cheeks below use the same trick.
                for (int side : {-1, 1}) {
                    QPainterPath ear;
                    ear.moveTo(c + QPointF(side * r * 0.95, -r * 0.2));
                    ear.lineTo(c + QPointF(side * r * 0.85, -r * 1.2));
                    ear.lineTo(c + QPointF(side * r * 0.2, -r * 0.9));
                    ear.closeSubpath();
                    // Joining the ears to the head gives one shape with one outline. Drawn apart,
                    // the outlines would cross where the ears overlap the head.
                    head = head.united(ear);
                }
                FillOutlined(p, head, colour::Silver, o);
                // The eyes are shut for two of the 16 frames, late in the loop, so the first frame
                // shows them open.
                const bool closed = i == 12 || i == 13;
                for (int side : {-1, 1}) {
                    const QPointF eye = c + QPointF(side * r * 0.42, -r * 0.08);
                    if (closed) {
                        p.setPen(QPen(colour::Ink, o, Qt::SolidLine, Qt::RoundCap));
                        p.setBrush(Qt::NoBrush);
                        // A shut eye is the lower part of a small ellipse, from 200 to 340
                        // degrees, instead of the filled eye with its highlight.
                        p.drawArc(QRectF(eye.x() - r * 0.14, eye.y() - r * 0.1, r * 0.28, r * 0.2),
                                  200 * 16, 140 * 16);
                    } else {
                        FillOutlined(p, QPainterPath([&] {
                                         QPainterPath e;
                                         e.addEllipse(eye, r * 0.12, r * 0.16);
                                         return e;
                                     }()),
                                     colour::Ink, 0);
                        FillOutlined(p, Circle(eye + QPointF(-r * 0.04, -r * 0.06), r * 0.05),
                                     colour::White, 0);
                    }
                    FillOutlined(p, QPainterPath([&] {
                                     QPainterPath e;
                                     e.addEllipse(c + QPointF(side * r * 0.62, r * 0.22), r * 0.14,
                                                  r * 0.09);
                                     return e;
                                 }()),
                                 colour::Pink, 0);
                }
                FillOutlined(p, Polygon(c + QPointF(0, r * 0.1), r * 0.09, 3, 180), colour::Pink,
                             0);
                p.setPen(QPen(colour::Ink, o * 0.8, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                // Two lower half ellipses stand side by side and meet at the centre line under the
                // nose, which makes the mouth. They share width and height and have to change
                // together.
                p.drawArc(QRectF(c.x() - r * 0.18, c.y() + r * 0.1, r * 0.18, r * 0.16), 180 * 16,
                          180 * 16);
                p.drawArc(QRectF(c.x(), c.y() + r * 0.1, r * 0.18, r * 0.16), 180 * 16, 180 * 16);
            }};
}

Animation FloatingBalloon(const QColor& fill, int width, int height) {
    return {width, height, 16, 8, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(width);
                const qreal t = 2 * M_PI * Phase(i, n);
                // The balloon sways once and bobs twice per loop, so it traces a figure of eight
                // and ends where it began.
                const QPointF c(width * (0.5 + 0.06 * std::sin(t)),
                                height * (0.32 + 0.04 * std::sin(2 * t)));
                const qreal r = width * 0.34;
                QPainterPath string;
                string.moveTo(c + QPointF(0, r * 1.2));
                // The upper end of the string follows the balloon, while the lower end is fixed
                // near the bottom of the picture. The string bends to make up the difference.
                string.cubicTo(c + QPointF(-width * 0.1, r * 1.6),
                               QPointF(width * 0.6, height * 0.84),
                               QPointF(width * 0.5, height * 0.98));
                p.setPen(OutlinePen(o * 0.7));
                p.setBrush(Qt::NoBrush);
                p.drawPath(string);
                QPainterPath balloon;
                balloon.addEllipse(c, r, r * 1.18);
                // The balloon is painted over the string, and the small knot below it then covers
                // the place where the string begins.
                FillOutlined(p, balloon, fill, o);
                FillOutlined(p, Polygon(c + QPointF(0, r * 1.22), r * 0.12, 3), fill.darker(115),
                             o * 0.6);
                p.setPen(Qt::NoPen);
                p.setBrush(WithAlpha(colour::White, 220));
                p.drawEllipse(c + QPointF(-r * 0.4, -r * 0.45), r * 0.14, r * 0.24);
            }};
}

Animation SpinningCoin(int size) {
    return {size, size, 12, 6, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(size);
                // The cosine stands for the visible width of a turning disc, and its sign tells
                // which face is in front.
                const qreal squeeze = std::cos(2 * M_PI * Phase(i, n));
                // The width is kept at 0.08 or more, so the coin does not vanish when seen edge-on
                // and o / w below does not divide by zero.
                const qreal w = std::max(0.08, std::abs(squeeze));
                p.translate(size / 2.0, size / 2.0);
                p.scale(w, 1);
                // The horizontal scale will squeeze the outline along with the coin, so it is
                // widened by the same factor first to keep its thickness at the sides.
                FillOutlined(p, Circle(QPointF(0, 0), size * 0.44), colour::Gold, o / w);
                FillOutlined(p, Circle(QPointF(0, 0), size * 0.34), colour::Amber, 0);
                // The mark is left out when the coin is nearly edge-on, in frames 3 and 9. Frames
                // 4 to 8 show the back with the star and the others the front.
                if (w > 0.3) {
                    const QString mark =
                        squeeze > 0 ? QStringLiteral("$") : QStringLiteral("\u2605");
                    DrawText(p, mark, Face::Heading,
                             QRectF(-size * 0.2, -size * 0.22, size * 0.4, size * 0.44),
                             colour::Gold.darker(130));
                }
            }};
}

Animation Confetti(int size) {
    std::mt19937 random(21);
    struct Piece {
        qreal x, y, spin;
        int tone;
    };
    // The pieces are laid out once with a fixed seed, so the frames agree on them. The tone is an
    // index from 0 to 4 into the five colours listed in the lambda.
    std::vector<Piece> pieces;
    for (int k = 0; k < 14; ++k)
        pieces.push_back({(random() % 100) / 100.0, (random() % 100) / 100.0,
                          static_cast<qreal>(random() % 360), k % 5});
    return {
        size, size, 16, 7, [=](QPainter& p, int i, int n) {
            const QColor tones[] = {colour::Red, colour::Amber, colour::Green, colour::Blue,
                                    colour::Pink};
            for (const Piece& piece : pieces) {
                // A piece falls by one full height per loop and wraps, and it makes one full turn
                // meanwhile, so it ends as it started.
                const qreal y = std::fmod(piece.y + Phase(i, n), 1.0);
                p.save();
                p.translate(size * (0.08 + 0.84 * piece.x), size * (0.06 + 0.88 * y));
                p.rotate(piece.spin + 360 * Phase(i, n));
                // Scaling the height by a cosine looks like the paper flipping over. The piece's
                // spin serves here as an offset that puts the flips out of step, and the floor of
                // 0.25 keeps a piece from thinning to nothing.
                p.scale(1, std::max(0.25, std::abs(std::cos(2 * M_PI * Phase(i, n) + piece.spin))));
                FillOutlined(
                    p, RoundRect(QRectF(-size * 0.05, -size * 0.025, size * 0.1, size * 0.05), 1),
                    tones[piece.tone], size / 110.0);
                // The transform is undone for each piece; otherwise the next one would be placed
                // relative to this one.
                p.restore();
            }
        }};
}

Animation ColourWord(const QString& word, int width, int height) {
    return {
        width, height, 8, 10, [=](QPainter& p, int i, int) {
            const QColor tones[] = {colour::Red, colour::Orange, colour::Yellow, colour::Green,
                                    colour::Sky, colour::Blue,   colour::Purple, colour::Pink};
            const QPainterPath letters =
                TextPath(word, Face::Heading,
                         QRectF(width * 0.06, height * 0.12, width * 0.88, height * 0.76));
            // This first pass gives the word its outline. The strips painted afterwards have no
            // pen, so they replace the fill without adding lines between the colours.
            FillOutlined(p, letters, tones[i % 8], OutlineWidth(height));
            // Each letter a different colour, the colours running along the word.
            p.save();
            // The strips are equal shares of the word's width, not measured letters, so with
            // letters of uneven width a colour may change inside one.
            const qreal step = letters.boundingRect().width() / word.size();
            for (int k = 0; k < word.size(); ++k) {
                QPainterPath slice;
                slice.addRect(QRectF(letters.boundingRect().left() + k * step, 0, step, height));
                p.setPen(Qt::NoPen);
                // Moving the index on by one per frame makes the colours travel to the left. There
                // are as many frames as colours, eight, so the pattern is back in place when the
                // loop restarts.
                p.setBrush(tones[(i + k) % 8]);
                p.drawPath(letters.intersected(slice));
            }
            p.restore();
        }};
}

Animation Hourglass(int width, int height) {
    return {width, height, 16, 8, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(width);
                // The sand runs out at 0.8 of the loop. At 16 frames t reaches 1 in frame 13, and
                // frames 13 to 15 rest before the glass starts full again.
                const qreal t = std::min(1.0, Phase(i, n) * 1.25);
                const qreal w = width;
                const qreal h = height;
                QPainterPath glass;
                // The outline runs clockwise from the top left, and its neck is 0.08 of the width
                // at half height. The left curves mirror the right ones about 0.5.
                glass.moveTo(w * 0.2, h * 0.1);
                glass.lineTo(w * 0.8, h * 0.1);
                glass.cubicTo(w * 0.8, h * 0.36, w * 0.54, h * 0.44, w * 0.54, h * 0.5);
                glass.cubicTo(w * 0.54, h * 0.56, w * 0.8, h * 0.64, w * 0.8, h * 0.9);
                glass.lineTo(w * 0.2, h * 0.9);
                glass.cubicTo(w * 0.2, h * 0.64, w * 0.46, h * 0.56, w * 0.46, h * 0.5);
                glass.cubicTo(w * 0.46, h * 0.44, w * 0.2, h * 0.36, w * 0.2, h * 0.1);
                FillOutlined(p, glass, colour::Sky.lighter(150), o);
                QPainterPath top;
                // The upper surface sinks from 0.2 to 0.48 of the height while the lower edge
                // stays at the neck.
                top.addRect(QRectF(0, h * (0.2 + 0.28 * t), w, h * 0.5 - h * (0.2 + 0.28 * t)));
                QPainterPath bottom;
                // The pile grows upwards. Its top rises from 0.88 to 0.58 of the height, and the
                // rectangle's height grows by the same amount, so its base stays at 0.88.
                bottom.addRect(QRectF(0, h * (0.88 - 0.3 * t), w, h * 0.3 * t));
                p.setPen(Qt::NoPen);
                p.setBrush(colour::Amber);
                // Cutting plain rectangles with the glass shape gives the sand its curved sides,
                // so a change to the glass carries over to the sand.
                p.drawPath(glass.intersected(top));
                p.drawPath(glass.intersected(bottom));
                // The thin stream reaches from the neck to the base and stops once the sand has
                // run out.
                if (t < 1) p.drawRect(QRectF(w * 0.485, h * 0.5, w * 0.03, h * 0.38));
                // The end plates are drawn last to cover the flat top and bottom edges of the
                // glass.
                FillOutlined(p, RoundRect(QRectF(w * 0.1, h * 0.03, w * 0.8, h * 0.08), h * 0.02),
                             colour::Brown, o);
                FillOutlined(p, RoundRect(QRectF(w * 0.1, h * 0.89, w * 0.8, h * 0.08), h * 0.02),
                             colour::Brown, o);
            }};
}

Animation NewsFlash(int width, int height) {
    return {width, height, 12, 7, [=](QPainter& p, int i, int n) {
                const qreal o = OutlineWidth(height) * 0.6;
                const QRectF bar(o, height * 0.12, width - 2 * o, height * 0.76);
                FillOutlined(p, RoundRect(bar, height * 0.08), colour::Red, o);
                p.save();
                // The clip uses the same rounded shape as the bar, so the shine cannot spill over
                // its corners. It is lifted again before the text is drawn.
                p.setClipPath(RoundRect(bar, height * 0.08));
                // The shine travels from 0.3 widths left of the bar to 1.3 widths from its left
                // edge. At 260 by 72 its right edge starts about 20 pixels outside the bar, so the
                // loop joins while nothing shows.
                const qreal x = bar.left() - width * 0.3 + (width * 1.6) * Phase(i, n);
                QPainterPath shine;
                shine.moveTo(x, bar.bottom());
                shine.lineTo(x + height * 0.5, bar.top());
                shine.lineTo(x + height * 0.8, bar.top());
                shine.lineTo(x + height * 0.3, bar.bottom());
                shine.closeSubpath();
                p.setPen(Qt::NoPen);
                p.setBrush(colour::Red.lighter(125));
                p.drawPath(shine);
                p.restore();
                DrawText(p, QStringLiteral("BREAKING NEWS"), Face::Heading,
                         bar.adjusted(width * 0.06, height * 0.24, -width * 0.06, -height * 0.24),
                         colour::White);
            }};
}

Animation PlayPulse(int size) {
    return {size, size, 12, 7, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                const qreal o = OutlineWidth(size);
                const qreal t = Phase(i, n);
                // The ring shows in frames 0 to 8 of 12. It starts at 0.34 of the size, just
                // outside the disc at 0.32, thins as it grows, and is gone before the loop
                // restarts.
                if (t < 0.7) {
                    p.setPen(QPen(colour::Red, size * 0.04 * (1 - t)));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(c, size * (0.34 + 0.14 * t), size * (0.34 + 0.14 * t));
                }
                const qreal s = 1 + 0.05 * Wave(i, n);
                FillOutlined(p, Circle(c, size * 0.32 * s), colour::Red, o);
                // The triangle is moved right by 0.03 of the size to look centred, and it swells
                // with the disc through the same s.
                FillOutlined(p, Polygon(c + QPointF(size * 0.03, 0), size * 0.15 * s, 3, 90),
                             colour::White, 0);
            }};
}

Animation RisingHearts(int size) {
    return {size, size, 16, 7, [=](QPainter& p, int i, int n) {
                const QColor tones[] = {colour::Red, colour::Pink, colour::Rose, colour::Crimson};
                for (int k = 0; k < 5; ++k) {
                    const qreal t = std::fmod(Phase(i, n) + k / 5.0, 1.0);
                    // A heart keeps its size until t = 0.8 and then shrinks steadily: at 0.9 it is
                    // half as big. The factor 5 makes the two parts meet at 1, so there is no
                    // jump.
                    const qreal s = size * (0.16 + 0.04 * (k % 3)) * (t < 0.8 ? 1 : (1 - t) * 5);
                    // Hearts smaller than four pixels are skipped, so the return to the bottom
                    // happens while the heart is unseen.
                    if (s < 4) continue;
                    const QPointF c(
                        size * (0.2 + 0.15 * k) + size * 0.05 * std::sin(2 * M_PI * t + k),
                        size * (0.9 - 0.78 * t));
                    ShinyHeart(p, QRectF(c.x() - s / 2, c.y() - s / 2, s, s * 0.9), tones[k % 4],
                               size / 90.0);
                }
            }};
}

Animation StampSlam(const QString& word, const QColor& tone, int width, int height) {
    // The stamp image is made once, outside the lambda. The frames just place, scale and fade that
    // same picture.
    const QImage stamp = RectStamp({.text = word,
                                    .colour = tone,
                                    .width = width,
                                    .height = height,
                                    .tilt = -8,
                                    .seed = 41,
                                    .wear = 0.5,
                                    .aspect = 2.6});
    return {width, height, 12, 8, [=](QPainter& p, int frame, int n) {
                // Resting first, then the stamp comes down again at the end of the loop.
                const int i = (frame + 3) % n;
                // Frames 0 to 8 rest at normal size. Frames 9, 10 and 11 map to 0, 1 and 2 and
                // give 1.3, 1.2 and 1.1, so the stamp shrinks into its resting size as the loop
                // restarts.
                const qreal scale = i < 3 ? 1.3 - 0.1 * i : 1.0;
                // Shifting to the centre, scaling and shifting back keeps the stamp centred as it
                // comes down; scaling alone would pull it towards the top left.
                p.translate(width / 2.0, height / 2.0);
                p.scale(scale, scale);
                p.translate(-width / 2.0, -height / 2.0);
                // The falling stamp is partly see-through, at 0.7, 0.8 and 0.9, and becomes solid
                // when it lands.
                if (i < 3) p.setOpacity(0.7 + 0.1 * i);
                p.drawImage(0, 0, stamp);
            }};
}

Animation TurningSnowflake(int size) {
    return {size, size, 12, 8, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size / 2.0);
                QPainterPath arms;
                const qreal r = size * 0.42;
                for (int k = 0; k < 6; ++k) {
                    QTransform turn;
                    turn.translate(c.x(), c.y());
                    // The six arms are 60 degrees apart, and the flake turns by that same angle
                    // per loop, so each arm ends where the next one began.
                    turn.rotate(60.0 * k + 60.0 * Phase(i, n));
                    QPainterPath arm;
                    arm.moveTo(0, 0);
                    arm.lineTo(0, -r);
                    arm.moveTo(0, -r * 0.55);
                    arm.lineTo(-r * 0.22, -r * 0.75);
                    arm.moveTo(0, -r * 0.55);
                    arm.lineTo(r * 0.22, -r * 0.75);
                    // The arms are gathered into one path before drawing, so the navy edge of the
                    // whole flake lies below the blue. Otherwise one arm's edge could cross
                    // another arm near the centre.
                    arms.addPath(turn.map(arm));
                }
                p.setPen(OutlinePen(size * 0.09, colour::Navy));
                p.drawPath(arms);
                p.setPen(OutlinePen(size * 0.045, colour::Sky.lighter(130)));
                p.drawPath(arms);
            }};
}

Animation LikePop(int size) {
    return {size, size, 12, 7, [=](QPainter& p, int i, int n) {
                const QPointF c(size / 2.0, size * 0.46);
                // Starting at 0.6 puts the resting heart in the first frame. The clock wraps
                // between frames 4 and 5, and the pop begins there.
                const qreal t = std::fmod(Phase(i, n) + 0.6, 1.0);
                // The heart jumps to 0.7, overshoots to 1.15 at t = 0.2 and is back at about 1.02
                // by 0.3, where the fixed 1.0 takes over. The factor 0.75 stops the sine on its
                // way down so that the two nearly meet.
                const qreal pop = t < 0.3 ? 0.7 + std::sin(M_PI * t / 0.3 * 0.75) * 0.45 : 1.0;
                const qreal s = size * 0.56 * pop;
                // The dots fly out while the heart settles, from 0.3 to nearly 0.48 of the size.
                // At 12 frames they show in frames 7 to 11, and frame 0 falls just on the limit,
                // without dots.
                if (t > 0.15 && t < 0.6) {
                    const qreal r = size * (0.3 + 0.4 * (t - 0.15));
                    for (int k = 0; k < 8; ++k) {
                        const qreal a = M_PI * k / 4;
                        FillOutlined(
                            p, Circle(c + QPointF(std::sin(a), -std::cos(a)) * r, size * 0.03),
                            k % 2 ? colour::Amber : colour::Pink, size / 120.0);
                    }
                }
                ShinyHeart(p, QRectF(c.x() - s / 2, c.y() - s * 0.45, s, s * 0.9), colour::Red,
                           OutlineWidth(size));
                DrawText(p, QStringLiteral("LIKE"), Face::Heading,
                         QRectF(size * 0.26, size * 0.8, size * 0.48, size * 0.16), colour::White,
                         OutlineWidth(size) * 0.7);
            }};
}

}  // namespace

// Builds a new list on each call. The seal and stamp images are rendered and the random layouts
// are chosen during the call, while the painting in the lambdas waits until a frame is drawn. The
// entries keep the order written here.
std::vector<Animation> AnimatedPictures() {
    return {
        LiveDot(QStringLiteral("LIVE"), colour::Red, 180, 72),
        LiveDot(QStringLiteral("LIVE"), colour::Navy, 160, 64),
        LiveDot(QStringLiteral("ON AIR"), colour::Crimson, 200, 72),
        BlinkRec(true, 200, 120),
        BlinkRec(false, 160, 72),
        SpinStar(colour::Amber, 5, 128),
        SpinStar(colour::Pink, 6, 112),
        SpinStar(colour::Sky, 8, 120),
        RotatingSeal(QStringLiteral("PREMIUM"), QStringLiteral("QUALITY"), QStringLiteral("\u2605"),
                     colour::Gold, 160),
        RotatingSeal(QStringLiteral("COPYRIGHT"), QStringLiteral("PROTECTED"),
                     QStringLiteral("\u00A9"), colour::Navy, 160),
        RotatingSeal(QStringLiteral("NEW ARRIVAL"), QStringLiteral("BEST PRICE"),
                     QStringLiteral("NEW"), colour::Red, 150),
        BouncingHeart(colour::Red, 128),
        BouncingHeart(colour::Pink, 112),
        PulsingHeart(colour::Red, QString(), 128),
        PulsingHeart(colour::Crimson, QStringLiteral("LOVE"), 144),
        DotSpinner(colour::Blue, 8, 96),
        DotSpinner(colour::Orange, 10, 112),
        DotSpinner(colour::Green, 12, 128),
        ArcSpinner(colour::Teal, false, 96),
        ArcSpinner(colour::Purple, true, 112),
        ProgressBar(colour::Green, false, 220, 90),
        ProgressBar(colour::Blue, true, 200, 90),
        Sparkles(colour::Yellow, 128, 3),
        Sparkles(colour::White, 120, 4),
        Sparkles(colour::Pink, 112, 5),
        Fireworks({colour::Red, colour::Amber, colour::Sky}, 160),
        Fireworks({colour::Gold, colour::Yellow}, 144),
        Fireworks({colour::Pink, colour::Blue, colour::Green, colour::Purple}, 176),
        EqualizerBars(colour::Green, colour::Amber, 160, 112),
        EqualizerBars(colour::Purple, colour::Pink, 144, 96),
        SignalBars(112),
        WifiWaves(120),
        BatteryCharging(160, 84),
        BurstBadge(QStringLiteral("NEW"), colour::Red, 128),
        BurstBadge(QStringLiteral("HOT"), colour::Orange, 120),
        SwingingTag(QStringLiteral("SALE"), colour::Red, 140, 180),
        SwingingTag(QStringLiteral("-30%"), colour::Green, 130, 170),
        Ripples(colour::Sky, 128),
        Ripples(colour::Red, 112),
        Gears(true, 144),
        Gears(false, 112),
        Snowfall(144),
        RainCloud(128),
        TurningSun(128),
        Candle(96, 160),
        OrbitDots(144),
        BouncingArrow(QString(), false, 96, 144),
        BouncingArrow(QStringLiteral("CLICK"), true, 220, 96),
        SubscribeBell(240, 96),
        TickingClock(120),
        RisingBubbles(128),
        Radar(128),
        Typing(QStringLiteral("HELLO"), 200, 80),
        Typing(QStringLiteral("WELCOME"), 240, 80),
        HeartbeatLine(220, 96),
        BouncingBall(128),
        SwingingBell(128),
        PixelWalker(128),
        Countdown(128),
        BlinkingCat(128),
        FloatingBalloon(colour::Purple, 112, 180),
        SpinningCoin(112),
        Confetti(144),
        ColourWord(QStringLiteral("WOW"), 200, 100),
        ColourWord(QStringLiteral("COOL"), 220, 96),
        Hourglass(96, 144),
        NewsFlash(260, 72),
        PlayPulse(128),
        RisingHearts(144),
        StampSlam(QStringLiteral("SAMPLE"), colour::Red, 220, 120),
        StampSlam(QStringLiteral("APPROVED"), colour::Green, 240, 120),
        TurningSnowflake(128),
        LikePop(128),
    };
}

}  // namespace examples
