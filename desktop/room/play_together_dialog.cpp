/*
 * Builds and checks the Play Together choice in a modal dialog filled in from the last choice: a
 * name, a join-or-host pair of radio buttons, address and room boxes used only for joining, and a
 * line that says what is wrong. Pressing Play runs playTogetherProblem on the trimmed choice, and
 * the dialog closes only when that comes back empty. askPlayTogether runs the dialog and returns
 * the choice, or nothing on cancel.
 */
#include "desktop/room/play_together_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include "rooms/limits.h"
#include "rooms/room_codes.h"

namespace tt {
namespace {

constexpr int kLongestName = static_cast<int>(rooms::kNameMaxChars);

QString addressProblem(const QString& address) {
    const QUrl url(QStringLiteral("ws://") + address);
    if (address.isEmpty()) return QStringLiteral("Type the server's address, as HOST:PORT.");
    // Anything beyond host and port fails: "h:80/x" leaves the path "/x", "u@h:80" has user info,
    // and a missing port makes port() -1.
    if (!url.isValid() || url.host().isEmpty() || url.port() < 1 || !url.path().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return QStringLiteral("“%1” is no address: type HOST:PORT, as 192.168.1.20:8460.").arg(address);
    return {};
}

}  // namespace

QString playTogetherProblem(const PlayTogetherChoice& choice) {
    // The name is trimmed first, so a name of only spaces counts as empty, and the length is
    // counted without the spaces around it.
    if (choice.name.trimmed().isEmpty()) return QStringLiteral("Type your name.");
    if (choice.name.trimmed().size() > kLongestName)
        return QStringLiteral("A name has at most %1 characters.").arg(kLongestName);
    // Hosting needs only a name, so the address and room are not checked at all, even if they hold
    // something wrong.
    if (choice.host) return {};
    if (const QString problem = addressProblem(choice.address); !problem.isEmpty()) return problem;
    // An empty room asks for a new room; any other text must pass rooms::readRoomCode.
    if (!choice.room.isEmpty() && !rooms::readRoomCode(choice.room.toStdString()))
        return QStringLiteral("A room's code is six letters and digits, as K7QM2X; leave it empty for a new room.");
    return {};
}

PlayTogetherDialog::PlayTogetherDialog(const PlayTogetherChoice& last, QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit(last.name, this)),
      join_(new QRadioButton(QStringLiteral("&Join a room"), this)),
      host_(new QRadioButton(QStringLiteral("&Host on this computer"), this)),
      address_(new QLineEdit(last.address, this)),
      room_(new QLineEdit(last.room, this)),
      problem_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Play Together"));
    setObjectName(QStringLiteral("PlayTogether"));
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(kLongestName);
    join_->setObjectName(QStringLiteral("join"));
    host_->setObjectName(QStringLiteral("host"));
    address_->setObjectName(QStringLiteral("address"));
    address_->setPlaceholderText(QStringLiteral("192.168.1.20:8460"));
    room_->setObjectName(QStringLiteral("room"));
    room_->setPlaceholderText(QStringLiteral("empty: a new room"));
    room_->setMaxLength(rooms::kRoomCodeLength);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    (last.host ? host_ : join_)->setChecked(true);
    // Room for an address with its port and for the hint in an empty box.
    const int wide = fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255:65535MM"));
    for (QLineEdit* box : {name_, address_, room_}) box->setMinimumWidth(wide);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Your &name:"), name_);
    form->addRow(join_);
    form->addRow(QStringLiteral("&Address:"), address_);
    form->addRow(QStringLiteral("&Room:"), room_);
    form->addRow(host_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Play"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(problem_);
    column->addWidget(buttons);
    // The buttons are exclusive, so join_'s toggled signal alone covers both switches; showMode
    // also clears an old problem.
    connect(join_, &QRadioButton::toggled, this, [this] { showMode(); });
    // Room codes are shown upper case as the player types; textEdited comes only from the player's
    // edits, so this setText does not call back into the handler.
    connect(room_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) room_->setText(text.toUpper());
    });
    // Sets which boxes are enabled for the button that was checked from the last choice.
    showMode();
}

void PlayTogetherDialog::showMode() {
    // While hosting, the address and room are greyed out, but their text is kept and still
    // returned by choice().
    address_->setEnabled(join_->isChecked());
    room_->setEnabled(join_->isChecked());
    problem_->clear();
}

// The checked choice and the returned choice are built the same way, so the caller gets exactly
// what passed the check.
PlayTogetherChoice PlayTogetherDialog::choice() const {
    return {name_->text().trimmed(), host_->isChecked(), address_->text().trimmed(), room_->text().trimmed()};
}

// Play leaves the dialog open with the problem shown until the choice passes; an empty problem
// also clears the old message.
void PlayTogetherDialog::accept() {
    const QString problem = playTogetherProblem(choice());
    problem_->setText(problem);
    if (problem.isEmpty()) QDialog::accept();
}

std::optional<PlayTogetherChoice> askPlayTogether(const PlayTogetherChoice& last, QWidget* parent) {
    PlayTogetherDialog dialog(last, parent);
    // exec runs the dialog modally; the choice is read after it closes, while the dialog still
    // exists.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

}  // namespace tt
