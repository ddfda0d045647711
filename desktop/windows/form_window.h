#pragma once

// One top-level window for one form: its title, icon and menu bar, a client
// area of the layout's size showing the scene, and real controls at their
// layout positions. The window only shows the game and passes input on; the
// game decides everything.

#include <QMainWindow>
#include <QPixmap>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/game.h"
#include "desktop/paint/field_overlay.h"
#include "script/form_input.h"
#include "desktop/paint/scene_painter.h"
#include "desktop/paint/zoom.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tt {

class ClientArea;

class FormWindow final : public QMainWindow {
public:
    // Without input the window is only a picture of the form (screenshots).
    FormWindow(const Game& game, FormId form, int zoom, FormInput* input);
    ~FormWindow() override;

    FormId form() const { return form_; }
    // The zoom the client area shows now: the window's, or fullscreen's.
    const Zoom& zoom() const;
    // The zoom of the window when it is not fullscreen.
    int windowZoom() const { return windowZoom_; }
    void setWindowZoom(int factor);
    // Fullscreen shows the client area alone, at the largest zoom that
    // fits the screen, in the middle of a black screen.
    void setFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    void setOverlay(const FieldOverlay* overlay);
    QWidget* clientArea() const;
    QPushButton* button(std::string_view name) const;
    // Said after the form's own caption: the room the game plays in.
    void setTitleTail(const QString& tail);
    QLineEdit* textBox(std::string_view name) const;
    QPlainTextEdit* lineColumn(std::string_view name) const;
    QScrollBar* scrollBar(std::string_view name) const;

    // Brings the controls, the caption and the scene in step with the game;
    // repaints only where the scene changed. A window nobody can see, hidden
    // or minimised, does nothing until it shows again.
    void syncFromGame();
    // Gives the focus to the first control of the focus order.
    void focusFirstControl();
    // What the client area shows, controls included.
    QPixmap grabClientArea();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A window that comes back from being minimised or hidden shows the
    // game as it is now: it drew nothing while nobody could see it.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void bringInStep();
    void buildMenus();
    void buildControls();
    void applyZoom(const Zoom& zoom);
    void syncControls(const FormObjects& objects);

    const Game& game_;
    FormId form_;
    const FormLayout& layout_;
    int windowZoom_;
    bool fullScreen_ = false;
    QRect windowedGeometry_;
    FormInput* input_;
    ClientArea* client_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::vector<QLineEdit*> textBoxes_;        // nullptr for a column of lines
    std::vector<QPlainTextEdit*> lineColumns_;  // nullptr for a one-line box
    std::vector<QScrollBar*> scrollBars_;
    // What the controls were last given, so that an unchanged game costs
    // no text conversions.
    std::vector<std::string> shownCaptions_;
    std::vector<std::string> shownTexts_;
};

}  // namespace tt
