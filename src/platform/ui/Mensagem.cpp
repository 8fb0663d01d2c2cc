#include "platform/ui/Mensagem.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {
MensagemScript* g_script = nullptr;

QMessageBox::Icon qtIcon(Icone i)
{
    switch (i) {
    case Icone::Erro: return QMessageBox::Critical;
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Alerta: return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

QWidget* owner(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}
} // namespace

MensagemScript::MensagemScript()
    : m_anterior(g_script)
{
    g_script = this;
}

MensagemScript::~MensagemScript()
{
    g_script = m_anterior;
}

QString Mensagem::textoExibido(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void Mensagem::mostra(const QString& titulo, const QString& texto, Icone icone, QWidget* parent)
{
    if (g_script) {
        g_script->m_mostradas.append({titulo, texto, icone});
        return;
    }
    QMessageBox box(qtIcon(icone), titulo, textoExibido(texto), QMessageBox::Ok, owner(parent));
    box.exec();
}

void Mensagem::aviso(const QString& texto, QWidget* parent)
{
    mostra(QStringLiteral("Aviso"), texto, Icone::Erro, parent);
}

void Mensagem::atencao(const QString& texto, QWidget* parent)
{
    mostra(QStringLiteral("Atenção"), texto, Icone::Informacao, parent);
}

bool Mensagem::pergunta(const QString& texto, QWidget* parent)
{
    return pergunta(QStringLiteral("Atenção"), texto, parent);
}

bool Mensagem::pergunta(const QString& titulo, const QString& texto, QWidget* parent)
{
    if (g_script) {
        g_script->m_mostradas.append({titulo, texto, Icone::Pergunta});
        if (g_script->m_respostas.empty())
            return false;
        const bool r = g_script->m_respostas.front();
        g_script->m_respostas.pop_front();
        return r;
    }
    QMessageBox box(QMessageBox::Question, titulo, textoExibido(texto), QMessageBox::Yes | QMessageBox::No, owner(parent));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> Mensagem::entrada(const QString& titulo, const QString& rotulo, const QString& valor,
                                         bool mascarado, QWidget* parent)
{
    if (g_script) {
        g_script->m_mostradas.append({titulo, rotulo, Icone::Pergunta});
        if (g_script->m_textos.empty())
            return std::nullopt;
        const bool given = g_script->m_textos.front().has_value();
        const QString texto = given ? *g_script->m_textos.front() : QString();
        g_script->m_textos.pop_front();
        if (!given)
            return std::nullopt;
        return texto;
    }
    bool ok = false;
    const QString r = QInputDialog::getText(owner(parent), titulo, textoExibido(rotulo),
                                            mascarado ? QLineEdit::Password : QLineEdit::Normal, valor, &ok);
    if (!ok)
        return std::nullopt;
    return r;
}

} // namespace platform::ui
