#include "platform/ui/Mensagem.h"

#include "platform/Error.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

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

// The message box's own button that shows the detail, in Portuguese.
class TextosDetalhe : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QMessageBox") != 0)
            return {};
        if (qstrcmp(source, "Show Details...") == 0)
            return QStringLiteral("Detalhes...");
        if (qstrcmp(source, "Hide Details...") == 0)
            return QStringLiteral("Ocultar detalhes...");
        return {};
    }
};

void instalaTextosDetalhe()
{
    static TextosDetalhe* textos = [] {
        auto* t = new TextosDetalhe(QCoreApplication::instance());
        QCoreApplication::installTranslator(t);
        return t;
    }();
    Q_UNUSED(textos);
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

void Mensagem::mostra(const QString& titulo, const QString& texto, Icone icone, QWidget* parent, const QString& detalhe)
{
    if (g_script) {
        g_script->m_mostradas.append({titulo, texto, icone, detalhe});
        return;
    }
    QMessageBox box(qtIcon(icone), titulo, textoExibido(texto), QMessageBox::Ok, owner(parent));
    if (!detalhe.isEmpty()) {
        instalaTextosDetalhe();
        box.setDetailedText(detalhe);
    }
    box.exec();
}

void Mensagem::aviso(const QString& texto, QWidget* parent)
{
    mostra(QStringLiteral("Aviso"), texto, Icone::Erro, parent);
}

void Mensagem::aviso(const std::exception& erro, QWidget* parent)
{
    mostra(QStringLiteral("Aviso"), platform::errorText(erro), Icone::Erro, parent, platform::errorDetail(erro));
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
        g_script->m_mostradas.append({titulo, texto, Icone::Pergunta, {}});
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
        g_script->m_mostradas.append({titulo, rotulo, Icone::Pergunta, {}});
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

void recusa(QWidget* pai, QWidget* foco, const QString& texto)
{
    if (foco)
        foco->setFocus();
    Mensagem::atencao(texto, pai);
    throw platform::Abort{};
}

} // namespace platform::ui
