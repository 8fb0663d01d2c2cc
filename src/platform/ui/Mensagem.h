#pragma once
// Modal message boxes of the program. "\r" in a text is a line break ("\r\r" an empty line).
//   aviso    caption "Aviso", error icon: failures (an exception's text; its technical
//            detail, such as a database driver's own text, behind a "Detalhes" button)
//   atencao  caption "Atenção", information icon: validations and results
//   pergunta caption "Atenção", Yes/No with No the default: questions
//   entrada  an input box, optionally masked (passwords)
// Tests replace the user with a MensagemScript: every box is recorded instead of shown
// and answered from the script's queue (No / cancel when the queue is empty).
#include <QList>
#include <QString>

#include <deque>
#include <exception>
#include <optional>

class QWidget;

namespace platform::ui {

enum class Icone { Erro, Informacao, Pergunta, Alerta };

struct MensagemMostrada {
    QString titulo;
    QString texto;   // as given, with "\r"
    Icone icone = Icone::Informacao;
    QString detalhe; // shown only on demand
};

class Mensagem {
public:
    static void aviso(const QString& texto, QWidget* parent = nullptr);
    // An exception: its message, and its detail (platform::Error::detail) on demand.
    static void aviso(const std::exception& erro, QWidget* parent = nullptr);
    static void atencao(const QString& texto, QWidget* parent = nullptr);
    static bool pergunta(const QString& texto, QWidget* parent = nullptr);
    // A box with any caption and icon (some screens say "Aviso" with the information icon).
    static void mostra(const QString& titulo, const QString& texto, Icone icone, QWidget* parent = nullptr,
                       const QString& detalhe = {});
    // Yes/No with a caption of the caller's; No is the default.
    static bool pergunta(const QString& titulo, const QString& texto, QWidget* parent);
    // Input box; std::nullopt when cancelled.
    static std::optional<QString> entrada(const QString& titulo, const QString& rotulo, const QString& valor = {},
                                          bool mascarado = false, QWidget* parent = nullptr);

    // "\r\n" and lone "\r" become "\n".
    static QString textoExibido(const QString& texto);
};

// Refuses what the user asked for: puts the focus on the field at fault (none when foco is
// null), shows the text as atencao and stops the operation silently (platform::Abort).
[[noreturn]] void recusa(QWidget* pai, QWidget* foco, const QString& texto);

// While alive, message boxes are recorded and answered from the queues instead of shown.
class MensagemScript {
public:
    MensagemScript();
    ~MensagemScript();
    MensagemScript(const MensagemScript&) = delete;
    MensagemScript& operator=(const MensagemScript&) = delete;

    void responde(bool sim) { m_respostas.push_back(sim); }
    void respondeTexto(std::optional<QString> texto) { m_textos.push_back(std::move(texto)); }

    const QList<MensagemMostrada>& mostradas() const { return m_mostradas; }
    bool vazio() const { return m_mostradas.isEmpty(); }
    const MensagemMostrada& ultima() const { return m_mostradas.last(); }
    void limpa() { m_mostradas.clear(); }

private:
    friend class Mensagem;
    QList<MensagemMostrada> m_mostradas;
    std::deque<bool> m_respostas;
    std::deque<std::optional<QString>> m_textos;
    MensagemScript* m_anterior = nullptr;
};

} // namespace platform::ui
