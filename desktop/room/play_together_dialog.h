#pragma once

// The Play Together dialog: the player's name, and either a room to join
// (the server's address and the room's code) or a room hosted on this
// computer. What is typed is checked here, in the dialog, which stays open
// saying what is wrong until it is right or the player cancels.

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace tt {

struct PlayTogetherChoice {
    QString name;
    bool host = false;
    QString address;  // HOST:PORT, to join
    QString room;     // empty: a new room on that server
};

// Empty when the choice is good, else what is wrong with it, in one line.
QString playTogetherProblem(const PlayTogetherChoice& choice);

class PlayTogetherDialog : public QDialog {
public:
    PlayTogetherDialog(const PlayTogetherChoice& last, QWidget* parent);
    PlayTogetherChoice choice() const;

    void accept() override;

private:
    void showMode();

    QLineEdit* name_;
    QRadioButton* join_;
    QRadioButton* host_;
    QLineEdit* address_;
    QLineEdit* room_;
    QLabel* problem_;
};

// Asks; nothing when the player cancels.
std::optional<PlayTogetherChoice> askPlayTogether(const PlayTogetherChoice& last, QWidget* parent);

}  // namespace tt
