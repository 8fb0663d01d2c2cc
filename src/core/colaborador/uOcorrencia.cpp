/*
 * Prepares, checks and queries occurrences for the forms that edit them. A form declares the
 * dataset's fields, opens it with one of the SELECT texts, and runs the reminder check on the row
 * in edit before saving it. That check may change the row: it rewrites the address list and can
 * restart the sending state. The access check tells a form whether to ask for everybody's
 * occurrences or only the user's own, which decides whether :UsuarioID has to be bound.
 */
#include "uOcorrencia.h"

#include "core/udm.h"
#include "hosted/ListaEmails.h"
#include "uSituacaoColaborador.h"
#include "platform/db/DataSet.h"

void DeclaraCamposOcorrencia(platform::db::DataSet& Ocorrencias)
{
    using platform::db::FieldType;
    // Only the two String fields carry a length; the other types pass 0.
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
    // Saves go to this one table by its key, although the queries below also join the person and
    // the type.
    Ocorrencias.setUpdateTable(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"));
}

namespace {
// A reminder whose day, addresses or request changed is sent again by the mail jobs
// (hosted/ServicoEmails.h): its sending state starts over.
void reiniciaEnvio(platform::db::DataSet& Ocorrencia)
{
    // Only a row being edited has earlier values to compare with; an inserted row, or a dataset
    // read without AvisoEnviado, is left alone.
    if (Ocorrencia.state() != platform::db::DataSet::State::Edit || !Ocorrencia.hasField(QStringLiteral("AvisoEnviado")))
        return;
    // The comparison is with the original values, so a field changed and then put back counts as
    // unchanged.
    bool mudou = false;
    for (const char* campo : {"AviseMe", "DataAviso", "EmailAviso"})
        mudou = mudou || Ocorrencia.value(QString::fromLatin1(campo)) != Ocorrencia.originalValue(QString::fromLatin1(campo));
    if (!mudou || Ocorrencia.value(QStringLiteral("AvisoEnviado")).toInt() == 0)
        return;
    // The flag, the attempt count, the next attempt and the error are reset together, so nothing
    // of the earlier sending carries over to the new one.
    Ocorrencia.setValue(QStringLiteral("AvisoEnviado"), 0);
    Ocorrencia.setValue(QStringLiteral("AvisoTentativas"), 0);
    Ocorrencia.clearValue(QStringLiteral("AvisoProximaTentativa"));
    Ocorrencia.clearValue(QStringLiteral("AvisoErro"));
}
} // namespace

std::optional<FalhaAvisoOcorrencia> ConfereAvisoOcorrencia(platform::db::DataSet& Ocorrencia)
{
    // Without the request the row passes untouched: its addresses are neither checked nor
    // normalised, and the sending state stays even when AviseMe was just cleared. Ticking it again
    // in a later edit counts as a change and restarts a reminder already sent.
    if (!Ocorrencia.value(QStringLiteral("AviseMe")).toBool())
        return std::nullopt;
    if (Ocorrencia.isNull(QStringLiteral("DataAviso")) || !Ocorrencia.value(QStringLiteral("DataAviso")).toDate().isValid())
        return FalhaAvisoOcorrencia{QStringLiteral("Necessário informar a data do aviso."), QStringLiteral("DataAviso")};
    const QString emails = Ocorrencia.value(QStringLiteral("EmailAviso")).toString();
    // A text that is not blank but yields no address is refused as well.
    if (emails.trimmed().isEmpty() || hosted::SeparaEmails(emails).isEmpty())
        return FalhaAvisoOcorrencia{QStringLiteral("Necessário informar ao menos um e-mail para envio."),
                                    QStringLiteral("EmailAviso")};
    const QStringList invalidos = hosted::EmailsInvalidos(emails);
    // The joining text closes and reopens the quotes around each address: for x and y the message
    // reads Os e-mails "x", "y" do aviso não são válidos.
    if (!invalidos.isEmpty())
        return FalhaAvisoOcorrencia{
            (invalidos.size() == 1 ? QStringLiteral("O e-mail \"%1\" do aviso não é válido.")
                                   : QStringLiteral("Os e-mails \"%1\" do aviso não são válidos."))
                .arg(invalidos.join(QStringLiteral("\", \""))),
            QStringLiteral("EmailAviso")};
    // Normalising comes before reiniciaEnvio, which compares EmailAviso with its original value:
    // addresses retyped in a form that normalises to the stored text then do not cause a second
    // sending.
    const QString normalizados = hosted::SeparaEmails(emails).join(QStringLiteral(", "));
    if (normalizados != emails)
        Ocorrencia.setValue(QStringLiteral("EmailAviso"), normalizados);
    reiniciaEnvio(Ocorrencia);
    return std::nullopt;
}

bool VeOcorrenciasDeTodos()
{
    if (!dm)
        return false;
    try {
        const QVariant nivel = dm->sqlConnMSSQL().scalar(
            QStringLiteral("select NivelAcesso from GrupoAcessoItem where GrupoAcessoID = :GrupoAcessoID and ItemID = :ItemID"),
            {{QStringLiteral("GrupoAcessoID"), dm->GrupoAcessoID}, {QStringLiteral("ItemID"), kItemOcorrenciasTodosUsuarios}});
        // A null level counts as no access, like 0 or a negative one.
        return !nivel.isNull() && nivel.toInt() > 0;
    } catch (const std::exception&) {
        // Fails closed: without the group's rows the user sees only his own occurrences.
        return false;
    }
}

QString SqlTiposOcorrencia()
{
    return QStringLiteral("select * from ColaboradorOcorrenciaTipo where EmpresaID = :EmpresaID");
}

QString SqlOcorrenciasEmpresa(bool SoDoUsuario)
{
    const QString sql = QStringLiteral("select CO.* from ColaboradorOcorrencia CO inner join Colaborador C on C.ColaboradorID = CO.ColaboradorID "
                                       "where C.EmpresaID = :EmpresaID");
    // :UsuarioID is in the text only when SoDoUsuario is set, so the caller binds it only then.
    return SoDoUsuario ? sql + QStringLiteral(" and CO.UsuarioID = :UsuarioID") : sql;
}

QString SqlOcorrenciasDoUsuario()
{
    // The left join keeps occurrences without a matching type; their TipoOcorrencia is null.
    return QStringLiteral("select CO.*, C.Nome, T.Tipo as TipoOcorrencia from ColaboradorOcorrencia CO "
                          "inner join Colaborador C on C.ColaboradorID = CO.ColaboradorID "
                          "left join ColaboradorOcorrenciaTipo T on T.ColaboradorOcorrenciaTipoID = CO.ColaboradorOcorrenciaTipoID "
                          "where CO.UsuarioID = :UsuarioID and C.EmpresaID = :EmpresaID");
}

QString SqlColaboradoresOcorrencias(bool PorEquipe)
{
    QString sql = QStringLiteral("select C.ColaboradorID, C.EstadoID, C.Nome, C.EmpresaIDFilial from Colaborador C "
                                 "where C.EmpresaID = :EmpresaID and ")
        + CondicaoSituacao(SituacaoColaborador::Contratados);
    // Membership is tested with "in" instead of a join, so a person recorded twice in a team is
    // still listed once. :EquipeID exists in the text only on this path.
    if (PorEquipe)
        sql += QStringLiteral(" and C.ColaboradorID in (select ColaboradorID from EquipeMembro where EquipeID = :EquipeID)");
    return sql;
}
