/*
 * Builds everything one person's responsibilities report prints, and supplies the query behind the
 * person list. Carrega works through a fixed sequence: the person's row, the optional knowledge
 * and skill lists, the job title check, the functions, then the employment periods. It fills a
 * single Dados that reaches the caller only if no stage throws. An unknown person raises
 * platform::Error, while a missing title or function raises the derived Recusa, so a caller that
 * treats refusals differently must catch Recusa first. Carrega's queries carry no order by; the
 * printed lists are sorted in memory.
 */
#include "uResponsabilidadesColaborador.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/uValores.h"
#include "platform/Error.h"
#include <QCollator>
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlRecord>

#include <algorithm>

namespace responsabilidades {

namespace {

const QString kDuvidas = QStringLiteral("\r\rEm caso de dúvidas entrar em contato com o GrupoVelmo.");

} // namespace

QString SqlListaColaboradores()
{
    // The closing order by applies to the whole union and sorts by the second column, Nome, so
    // contracted and dismissed people come out interleaved by name. It is positional: moving Nome
    // in the select lists changes the sort.
    return QStringLiteral("select C.ColaboradorID, C.Nome, 1 as Admitido from Colaborador C where ")
        + CondicaoSituacao(SituacaoColaborador::Contratados)
        + QStringLiteral(" union all select C.ColaboradorID, C.Nome, 0 as Admitido from Colaborador C where ")
        + CondicaoSituacao(SituacaoColaborador::Demitidos) + QStringLiteral(" order by 2");
}

Dados Carrega(platform::db::Database& db, int EmpresaID, int ColaboradorID, const Opcoes& opcoes, const QDate& Hoje)
{
    const platform::db::Params pessoa{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}};
    // The title is left joined so that a person without one still yields a row, and the later
    // refusal can name that person. The company test on T sits in the join for the same reason: in
    // the where clause it would drop the person instead of just leaving the title null.
    const QList<QSqlRecord> linhas = db.records(
        QStringLiteral("select C.Nome, C.Apelido, C.Email, C.DataNascimento, C.Foto, T.Titulo, T.TituloID from Colaborador C "
                       "left join Titulo T on T.TituloID = C.TituloID and T.EmpresaID = C.EmpresaID "
                       "where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
        pessoa);
    // Must precede first(), which needs a non-empty list.
    if (linhas.isEmpty())
        throw platform::Error(QStringLiteral("O colaborador selecionado não foi encontrado."));
    const QSqlRecord& r = linhas.first();
    Dados d;
    d.ColaboradorID = ColaboradorID;
    d.Nome = r.value(0).toString();
    d.Apelido = r.value(1).toString();
    d.Email = r.value(2).toString();
    const QDate nascimento = platform::db::Database::toDate(r.value(3));
    // Without a readable birth date Idade stays a null QVariant, which keeps an unknown age
    // distinct from an age of 0.
    if (nascimento.isValid())
        d.Idade = RetornaAnosEntreDatas(nascimento, Hoje);
    if (const QByteArray foto = r.value(4).toByteArray(); !foto.isEmpty())
        d.Foto.loadFromData(foto); // a photo that does not read is left out
    d.Cargo = r.value(5).toString();
    // Tests the joined title's key rather than its text, so a title with a blank name still counts
    // as a title.
    const bool temCargo = !r.value(6).isNull();

    // 1. Knowledge items and skills held.
    const auto itens = [&](const char* tipo) {
        // Column 0 is the key of the person's link to the item, not the item's own key; the
        // specialist choices below are matched through it.
        return db.records(QStringLiteral("select CG.ColaboradorCHAGenericoID, G.Descricao from ColaboradorCHAGenerico CG "
                                         "join GenericoCHA G on G.GenericoCHAID = CG.GenericoCHAID "
                                         "where CG.ColaboradorID = :ColaboradorID and G.Tipo = :Tipo"),
                          {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("Tipo"), QString::fromLatin1(tipo)}});
    };
    if (opcoes.Conhecimentos) {
        // One query reads the specialists of all the person's items, grouped by link key, instead
        // of one query per item. An item with no entry in the hash gets an empty list from
        // value().
        QHash<qint64, QStringList> especialistas;
        for (const QSqlRecord& e : db.records(QStringLiteral("select CE.ColaboradorCHAGenericoID, E.Descricao from ColaboradorCHAEspecialista CE "
                                                             "join ColaboradorCHAGenerico CG on CG.ColaboradorCHAGenericoID = CE.ColaboradorCHAGenericoID "
                                                             "join EspecialistaCHA E on E.EspecialistaCHAID = CE.EspecialistaCHAID "
                                                             "where CG.ColaboradorID = :ColaboradorID"),
                                              {{QStringLiteral("ColaboradorID"), ColaboradorID}}))
            especialistas[e.value(0).toLongLong()] << e.value(1).toString();
        for (const QSqlRecord& c : itens("C")) {
            Conhecimento k;
            k.Descricao = c.value(1).toString();
            k.Especialistas = especialistas.value(c.value(0).toLongLong());
            OrdenaTextos(k.Especialistas);
            d.Conhecimentos << k;
        }
        const QCollator col{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        // The collator follows Brazilian Portuguese order, so "Ética" falls between "Estoque" and
        // "Finanças"; comparing raw character codes would put it after "Z". Items that compare
        // equal keep the order the query gave them.
        std::stable_sort(d.Conhecimentos.begin(), d.Conhecimentos.end(),
                         [&](const Conhecimento& a, const Conhecimento& b) { return col.compare(a.Descricao, b.Descricao) < 0; });
    }
    if (opcoes.Habilidades) {
        for (const QSqlRecord& h : itens("H"))
            d.Habilidades << h.value(1).toString();
        OrdenaTextos(d.Habilidades);
    }

    // 2. The job title.
    if (!temCargo)
        throw Recusa(QStringLiteral("Impossível Gerar o Relatório.\r\rO Colaborador ") + d.Nome
                              + QStringLiteral(" não possui nenhum Cargo vinculado.") + kDuvidas);

    // 3. Functions, each with the person's responsibilities in it.
    QHash<qint64, QStringList> atividades;
    // Activities are grouped by function key and picked up only through the functions read next,
    // so an activity recorded under a function the person is not linked to does not print.
    for (const QSqlRecord& a : db.records(QStringLiteral("select CA.AreaAtividadeID, T.Atividade from ColaboradorAtividade CA "
                                                         "join Atividade T on T.AtividadeID = CA.AtividadeID "
                                                         "where CA.ColaboradorID = :ColaboradorID"),
                                          {{QStringLiteral("ColaboradorID"), ColaboradorID}}))
        atividades[a.value(0).toLongLong()] << a.value(1).toString();
    QSet<qint64> vistas;
    for (const QSqlRecord& f : db.records(QStringLiteral("select A.AreaAtividadeID, A.Area from ColaboradorArea CA "
                                                         "join AreaAtividade A on A.AreaAtividadeID = CA.AreaAtividadeID "
                                                         "where CA.ColaboradorID = :ColaboradorID and CA.EmpresaID = :EmpresaID"),
                                          pessoa)) {
        const qint64 id = f.value(0).toLongLong();
        // A function linked more than once is printed once: rows with keys 7, 9, 7 give two
        // entries, 7 and 9.
        if (vistas.contains(id))
            continue;
        vistas.insert(id);
        Funcao fn;
        fn.Nome = f.value(1).toString();
        fn.Responsabilidades = atividades.value(id);
        OrdenaTextos(fn.Responsabilidades);
        d.Funcoes << fn;
    }
    // Comes after the title check, so a person lacking both a title and a function is told about
    // the title only.
    if (d.Funcoes.isEmpty())
        throw Recusa(QStringLiteral("Impossível Gerar o Relatório.\r\rO Colaborador ") + d.Nome
                              + QStringLiteral(" não possui nenhuma Area de Atividade vinculada.")
                              + QStringLiteral("\r\rEm caso de dúvidas entrar em contato com a GrupoVelmo."));
    const QCollator col{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(d.Funcoes.begin(), d.Funcoes.end(), [&](const Funcao& a, const Funcao& b) { return col.compare(a.Nome, b.Nome) < 0; });

    // 4. The admission date: the open period's, else the latest.
    QDate admissao;
    for (const QSqlRecord& p : db.records(QStringLiteral("select DataAdmissao, DataRescisao from ColaboradorAdmissaoRescisao "
                                                         "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID "
                                                         "and DataAdmissao is not null"),
                                          pessoa)) {
        const QDate a = platform::db::Database::toDate(p.value(0));
        const bool aberto = p.value(1).isNull();
        // Open means that DataRescisao is null. The first open period replaces whatever closed
        // date was held, even a later one, and from then on only a later open period can replace
        // it. With periods closed 2015, open 2018 and closed 2020 the result is 2018 in whatever
        // order the rows arrive; without the open one it would be 2020.
        if (aberto && (!d.Admitido || a > admissao)) {
            d.Admitido = true;
            admissao = a;
        } else if (!d.Admitido && (!admissao.isValid() || a > admissao)) {
            admissao = a;
        }
    }
    d.DataAdmissao = admissao.isValid() ? DataParaTexto(admissao) : QString();
    // The span is worked out only when an open period set admissao. With no dated period at all,
    // DataAdmissao is empty and this reads "Demitido".
    d.TempoEmpresa = d.Admitido ? RetornaPeriodoPorExtenso(Hoje, admissao) : QStringLiteral("Demitido");
    return d;
}

} // namespace responsabilidades
