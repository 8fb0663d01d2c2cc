#pragma once
// A queued e-mail (table EmailPedido, its files in EmailPedidoAnexo): any message the
// program composes is stored whole and sent by the mail jobs (hosted/ServicoEmails.h,
// EnviaEmailPedidos) with the installation's mail account. The desktop never talks to a
// mail server and holds no SMTP password.
//
//   hosted::NovoEmailPedido p;
//   p.empresaID = dm->EmpresaID;
//   p.para = hosted::SeparaEmails(edtPara->text());
//   p.assunto = QStringLiteral("Tarefas para a próxima semana");
//   p.html = corpo;
//   p.anexos << hosted::AnexoEmailPedido{QStringLiteral("perfil.pdf"), QStringLiteral("application/pdf"), bytes};
//   const qint64 id = hosted::EnfileiraEmailPedido(db, p);
//
// EnfileiraEmailPedido writes the request and its files in one transaction; called inside
// the caller's own transaction it joins it (transactions nest), so the e-mail is queued
// only when the caller's work commits.
#include "platform/db/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hosted {

struct AnexoEmailPedido {
    QString nomeArquivo;      // the name the recipient sees (no folders)
    QString tipoConteudo;     // MIME type, e.g. "application/pdf"; empty: application/octet-stream
    QByteArray conteudo;
};

struct NovoEmailPedido {
    qint64 empresaID = 0;
    std::optional<qint64> usuarioID;   // who asked for it, when a user did
    QStringList para;
    QStringList cc;
    QStringList cco;
    QString assunto;
    QString html;             // the HTML part; every value in it already escaped by the caller
    QString texto;            // the plain-text part; empty: made from the HTML
    QList<AnexoEmailPedido> anexos;
};

// Limits of what one request may carry (mail servers refuse larger messages).
constexpr qint64 TamanhoMaximoAnexosEmail = 20 * 1024 * 1024;
// Longest attachment name (EmailPedidoAnexo.NomeArquivo): a longer one is refused naming it.
constexpr int TamanhoMaximoNomeAnexoEmail = 255;

// Checks the request (a company, at least one recipient, every address valid and without
// line breaks, a subject, a body, attachment names without folders, their total size) and
// stores it; answers the EmailPedidoID. Addresses are stored normalised (NormalizaEmail),
// repeated ones once. A refusal raises platform::Error with a Portuguese message and
// stores nothing.
qint64 EnfileiraEmailPedido(platform::db::Database& db, const NovoEmailPedido& pedido);

// The plain text of an HTML body: line breaks for <br>, paragraphs and list items, tags
// dropped, entities decoded.
QString TextoDeHtml(const QString& html);

} // namespace hosted
