/*
 * Covers three steps around an occurrence: declaring the dataset's fields and update table,
 * checking its reminder before it is saved, and asking the database whether the session's group
 * may see everyone's occurrences. The check reads by name fields that the declaration provides. It
 * stops at the first problem and returns it with the field concerned; nullopt means the row may go
 * on, possibly with its address list rewritten.
 */
#include "core/uOcorrencia.h"

#include "core/udm.h"
#include "hosted/ListaEmails.h"
#include "platform/db/DataSet.h"

void DeclaraCamposOcorrencia(platform::db::DataSet& Ocorrencias)
{
    using platform::db::FieldType;
    // The size is given only for the two string fields, 400 and 300; the others, the memo
    // included, pass 0.
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {
        {"ColaboradorOcorrenciaID", FieldType::Integer, 0}, {"ColaboradorID", FieldType::Integer, 0},
        {"Ocorrencia", FieldType::String, 400},             {"ColaboradorOcorrenciaTipoID", FieldType::Integer, 0},
        {"UsuarioID", FieldType::Integer, 0},               {"DataCadastro", FieldType::DateTime, 0},
        {"DataOcorrencia", FieldType::Date, 0},             {"DataFim", FieldType::Date, 0},
        {"Validado", FieldType::Boolean, 0},                {"AviseMe", FieldType::Boolean, 0},
        {"DataAviso", FieldType::Date, 0},                  {"EmailAviso", FieldType::String, 300},
        {"Obs", FieldType::Memo, 0},
    };
    for (const auto& c : campos)
        Ocorrencias.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    Ocorrencias.setUpdateTable(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"));
}

std::optional<FalhaAvisoOcorrencia> ConfereAvisoOcorrencia(platform::db::DataSet& Ocorrencia)
{
    if (!Ocorrencia.value(QStringLiteral("AviseMe")).toBool())
        return std::nullopt;
    // A value that is not null may still fail to convert to a date, so both conditions are tested.
    if (Ocorrencia.isNull(QStringLiteral("DataAviso")) || !Ocorrencia.value(QStringLiteral("DataAviso")).toDate().isValid())
        return FalhaAvisoOcorrencia{QStringLiteral("Necessário informar a data do aviso."), QStringLiteral("DataAviso")};
    const QString emails = Ocorrencia.value(QStringLiteral("EmailAviso")).toString();
    // Text that is not blank can still split into no address, so the split result is tested as
    // well.
    if (emails.trimmed().isEmpty() || hosted::SeparaEmails(emails).isEmpty())
        return FalhaAvisoOcorrencia{QStringLiteral("Necessário informar ao menos um e-mail para envio."),
                                    QStringLiteral("EmailAviso")};
    // The joined text falls between the quotes of the message: for a and b, the separator closes
    // one quote and opens the next, giving "a", "b".
    const QStringList invalidos = hosted::EmailsInvalidos(emails);
    if (!invalidos.isEmpty())
        return FalhaAvisoOcorrencia{
            (invalidos.size() == 1 ? QStringLiteral("O e-mail \"%1\" do aviso não é válido.")
                                   : QStringLiteral("Os e-mails \"%1\" do aviso não são válidos."))
                .arg(invalidos.join(QStringLiteral("\", \""))),
            QStringLiteral("EmailAviso")};
    const QString normalizados = hosted::SeparaEmails(emails).join(QStringLiteral(", "));
    // The field is written only when the text differs, so a list already in normal form leaves the
    // row untouched.
    if (normalizados != emails)
        Ocorrencia.setValue(QStringLiteral("EmailAviso"), normalizados);
    return std::nullopt;
}

bool VeOcorrenciasDeTodos()
{
    // Without the data module there is no session group to look up, so the answer is the
    // restricted one.
    if (!dm)
        return false;
    try {
        const QVariant nivel = dm->sqlConnMSSQL().scalar(
            QStringLiteral("select NivelAcesso from GrupoAcessoItem where GrupoAcessoID = :GrupoAcessoID and ItemID = :ItemID"),
            {{QStringLiteral("GrupoAcessoID"), dm->GrupoAcessoID}, {QStringLiteral("ItemID"), kItemOcorrenciasTodosUsuarios}});
        // A null result means no level was found and counts as no access; level 0 gives false,
        // level 1 gives true.
        return !nivel.isNull() && nivel.toInt() > 0;
    } catch (const std::exception&) {
        // Fails closed: without the group's rows the user sees only his own occurrences.
        return false;
    }
}
