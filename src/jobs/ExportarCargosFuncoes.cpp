#include "jobs/ExportarCargosFuncoes.h"

#include "core/uValores.h"
#include "jobs/estrutura/uEstruturaCargos.h"

#include "platform/Money.h"

#include <QHash>
#include <QSqlRecord>

using platform::Money;
using platform::db::Database;
using platform::db::Params;

namespace {

using Mapa = QHash<qint64, qint64>; // source id -> id of its copy

qint64 id(const QSqlRecord& r, const char* coluna)
{
    return r.value(QLatin1String(coluna)).toLongLong();
}

QVariant dinheiro(const QVariant& v)
{
    const auto m = Money::fromDatabase(v);
    return m ? m->toDatabase() : Money::nullDatabaseValue();
}

class Copia {
public:
    Copia(Database& db, qint64 familia, qint64 empresa, bool responsabilidadesNovas)
        : m_db(db), S(familia), C(empresa), m_responsabilidadesNovas(responsabilidadesNovas)
    {
    }

    qint64 executa(bool planoCarreira)
    {
        copiaFamiliaTitulosFuncoes();
        if (N == 0)
            return 0;
        copiaCatalogoCHA();
        copiaLigacoesCHA();
        copiaPerfisIdeais();
        copiaResponsabilidades();
        if (planoCarreira) {
            copiaNiveis();
            copiaVinculosNiveis();
        }
        verificaVinculo();
        return N;
    }

private:
    Params p(std::initializer_list<std::pair<QString, QVariant>> valores) const
    {
        Params r{{QStringLiteral("S"), S}, {QStringLiteral("C"), C}};
        for (const auto& [k, v] : valores)
            r.insert(k, v);
        return r;
    }

    // 1. The family, every job title (hidden ones too) and every function.
    void copiaFamiliaTitulosFuncoes()
    {
        const auto familias = m_db.records(
            QStringLiteral("select Codigo, Familia, Descricao, Matriz, UltimaAtualizacao, UltimaAtualizacaoCliente "
                           "from Familia where FamiliaID = :S and (EmpresaID is null or EmpresaID = :C)"),
            p({}));
        if (familias.isEmpty())
            return;
        const QSqlRecord& f = familias.first();
        N = m_db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                   {{QStringLiteral("EmpresaID"), C},
                                    {QStringLiteral("Codigo"), f.value(QStringLiteral("Codigo"))},
                                    {QStringLiteral("Familia"), f.value(QStringLiteral("Familia"))},
                                    {QStringLiteral("Descricao"), f.value(QStringLiteral("Descricao"))},
                                    {QStringLiteral("Matriz"), f.value(QStringLiteral("Matriz"))},
                                    {QStringLiteral("UltimaAtualizacao"), f.value(QStringLiteral("UltimaAtualizacao"))},
                                    {QStringLiteral("UltimaAtualizacaoCliente"),
                                     f.value(QStringLiteral("UltimaAtualizacaoCliente"))},
                                    {QStringLiteral("FamiliaIDPai"), S}});

        for (const QSqlRecord& t : m_db.records(
                 QStringLiteral("select TituloID, Codigo, Titulo, Descricao, UltimaAtualizacao from Titulo "
                                "where FamiliaID = :S order by TituloID"),
                 p({}))) {
            m_titulos.insert(id(t, "TituloID"),
                             m_db.insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                                    {{QStringLiteral("EmpresaID"), C},
                                                     {QStringLiteral("FamiliaID"), N},
                                                     {QStringLiteral("Codigo"), t.value(QStringLiteral("Codigo"))},
                                                     {QStringLiteral("Titulo"), t.value(QStringLiteral("Titulo"))},
                                                     {QStringLiteral("Descricao"), t.value(QStringLiteral("Descricao"))},
                                                     {QStringLiteral("UltimaAtualizacao"),
                                                      t.value(QStringLiteral("UltimaAtualizacao"))},
                                                     {QStringLiteral("TituloIDPai"), id(t, "TituloID")}}));
        }

        for (const QSqlRecord& a : m_db.records(
                 QStringLiteral("select AreaAtividadeID, Area, UltimaAtualizacao from AreaAtividade "
                                "where FamiliaID = :S order by AreaAtividadeID"),
                 p({}))) {
            m_funcoes.insert(id(a, "AreaAtividadeID"),
                             m_db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                                    {{QStringLiteral("EmpresaID"), C},
                                                     {QStringLiteral("FamiliaID"), N},
                                                     {QStringLiteral("Area"), a.value(QStringLiteral("Area"))},
                                                     {QStringLiteral("UltimaAtualizacao"),
                                                      a.value(QStringLiteral("UltimaAtualizacao"))},
                                                     {QStringLiteral("AreaAtividadeIDPai"), id(a, "AreaAtividadeID")}}));
        }
    }

    // The company's copy of a catalogue row (the newest, should there be several), or 0.
    qint64 copiaDaEmpresa(const QString& tabela, const QString& chave, qint64 origem)
    {
        return m_db
            .scalar(QStringLiteral("select max(%2) from %1 where EmpresaID = :C and %2Pai = :origem").arg(tabela, chave),
                    p({{QStringLiteral("origem"), origem}}))
            .toLongLong();
    }

    // 3 to 5. The groups holding an item that a function of the family uses, then every
    // item of those groups and every specialist item under them, each copied into the
    // company's catalogue unless the company already has its copy.
    void copiaCatalogoCHA()
    {
        static const QString grupos = QStringLiteral(
            "select distinct g.GrupoCHAID from GrupoCHA g "
            "inner join GenericoCHA gen on gen.GrupoCHAID = g.GrupoCHAID "
            "inner join AreaAtividadeCHAGenerico aag on aag.GenericoCHAID = gen.GenericoCHAID "
            "inner join AreaAtividade a on a.AreaAtividadeID = aag.AreaAtividadeID "
            "where a.FamiliaID = :S");
        for (const QSqlRecord& g : m_db.records(
                 QStringLiteral("select GrupoCHAID, Nome from GrupoCHA where GrupoCHAID in (") + grupos
                     + QStringLiteral(") order by GrupoCHAID"),
                 p({}))) {
            const qint64 origem = id(g, "GrupoCHAID");
            qint64 copia = copiaDaEmpresa(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"), origem);
            if (copia == 0)
                copia = m_db.insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                               {{QStringLiteral("EmpresaID"), C},
                                                {QStringLiteral("Nome"), g.value(QStringLiteral("Nome"))},
                                                {QStringLiteral("GrupoCHAIDPai"), origem}});
            m_grupos.insert(origem, copia);
        }

        for (const QSqlRecord& i : m_db.records(
                 QStringLiteral("select GenericoCHAID, GrupoCHAID, Descricao, Tipo, UltimaAtualizacao from GenericoCHA "
                                "where GrupoCHAID in (")
                     + grupos + QStringLiteral(") order by GenericoCHAID"),
                 p({}))) {
            const qint64 origem = id(i, "GenericoCHAID");
            qint64 copia = copiaDaEmpresa(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"), origem);
            if (copia == 0)
                copia = m_db.insertReturningId(
                    QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                    {{QStringLiteral("EmpresaID"), C},
                     {QStringLiteral("GrupoCHAID"), ChaveOuNula(m_grupos.value(id(i, "GrupoCHAID")))},
                     {QStringLiteral("Descricao"), i.value(QStringLiteral("Descricao"))},
                     {QStringLiteral("Tipo"), i.value(QStringLiteral("Tipo"))},
                     {QStringLiteral("UltimaAtualizacao"), i.value(QStringLiteral("UltimaAtualizacao"))},
                     {QStringLiteral("GenericoCHAIDPai"), origem}});
            m_genericos.insert(origem, copia);
        }

        for (const QSqlRecord& e : m_db.records(
                 QStringLiteral("select e.EspecialistaCHAID, e.GenericoCHAID, e.Descricao, e.UltimaAtualizacao "
                                "from EspecialistaCHA e inner join GenericoCHA gen on gen.GenericoCHAID = e.GenericoCHAID "
                                "where gen.GrupoCHAID in (")
                     + grupos + QStringLiteral(") order by e.EspecialistaCHAID"),
                 p({}))) {
            const qint64 origem = id(e, "EspecialistaCHAID");
            qint64 copia = copiaDaEmpresa(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"), origem);
            if (copia == 0)
                copia = m_db.insertReturningId(
                    QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                    {{QStringLiteral("EmpresaID"), C},
                     {QStringLiteral("GenericoCHAID"), ChaveOuNula(m_genericos.value(id(e, "GenericoCHAID")))},
                     {QStringLiteral("Descricao"), e.value(QStringLiteral("Descricao"))},
                     {QStringLiteral("UltimaAtualizacao"), e.value(QStringLiteral("UltimaAtualizacao"))},
                     {QStringLiteral("EspecialistaCHAIDPai"), origem}});
            m_especialistas.insert(origem, copia);
        }
    }

    // 6 and 7. The functions' links to generic items, then the specialist links under them.
    void copiaLigacoesCHA()
    {
        for (const QSqlRecord& l : m_db.records(
                 QStringLiteral("select aag.AreaAtividadeCHAGenericoID, aag.AreaAtividadeID, aag.GenericoCHAID "
                                "from AreaAtividadeCHAGenerico aag "
                                "inner join AreaAtividade a on a.AreaAtividadeID = aag.AreaAtividadeID "
                                "where a.FamiliaID = :S order by aag.AreaAtividadeCHAGenericoID"),
                 p({}))) {
            const qint64 item = m_genericos.value(id(l, "GenericoCHAID"));
            if (item == 0)
                continue;
            const qint64 origem = id(l, "AreaAtividadeCHAGenericoID");
            m_ligacoesGenericas.insert(
                origem, m_db.insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"),
                                               QStringLiteral("AreaAtividadeCHAGenericoID"),
                                               {{QStringLiteral("AreaAtividadeID"), m_funcoes.value(id(l, "AreaAtividadeID"))},
                                                {QStringLiteral("GenericoCHAID"), item},
                                                {QStringLiteral("AreaAtividadeCHAGenericoIDPai"), origem}}));
        }

        for (const QSqlRecord& l : m_db.records(
                 QStringLiteral("select aae.AreaAtividadeCHAEspecialistaID, aae.AreaAtividadeCHAGenericoID, "
                                "aae.EspecialistaCHAID from AreaAtividadeCHAEspecialista aae "
                                "inner join AreaAtividadeCHAGenerico aag "
                                "on aag.AreaAtividadeCHAGenericoID = aae.AreaAtividadeCHAGenericoID "
                                "inner join AreaAtividade a on a.AreaAtividadeID = aag.AreaAtividadeID "
                                "where a.FamiliaID = :S order by aae.AreaAtividadeCHAEspecialistaID"),
                 p({}))) {
            const qint64 ligacao = m_ligacoesGenericas.value(id(l, "AreaAtividadeCHAGenericoID"));
            const qint64 item = m_especialistas.value(id(l, "EspecialistaCHAID"));
            if (ligacao == 0 || item == 0)
                continue;
            const qint64 origem = id(l, "AreaAtividadeCHAEspecialistaID");
            m_db.insertReturningId(QStringLiteral("AreaAtividadeCHAEspecialista"),
                                   QStringLiteral("AreaAtividadeCHAEspecialistaID"),
                                   {{QStringLiteral("AreaAtividadeCHAGenericoID"), ligacao},
                                    {QStringLiteral("EspecialistaCHAID"), item},
                                    {QStringLiteral("AreaAtividadeCHAEspecialistaIDPai"), origem}});
        }
    }

    // 8. The ideal profiles of the family's functions (not their options).
    void copiaPerfisIdeais()
    {
        static const QStringList colunas = {
            QStringLiteral("PermitirValidar"), QStringLiteral("ValidadoCliente"), QStringLiteral("UsuarioIDValidado"),
            QStringLiteral("ValidadoNaData"), QStringLiteral("AprovadoCliente"), QStringLiteral("ObsAprovadoCliente"),
            QStringLiteral("Orientacao"), QStringLiteral("Estilo"), QStringLiteral("FollowUp"),
            QStringLiteral("ObsParaCliente"), QStringLiteral("ObsParaAdmin"), QStringLiteral("AnalistaNexicoID"),
            QStringLiteral("APos"), QStringLiteral("ANeg"), QStringLiteral("ATipoPos"), QStringLiteral("ATipoNeg"),
            QStringLiteral("CPos"), QStringLiteral("CNeg"), QStringLiteral("CTipoPos"), QStringLiteral("CTipoNeg"),
            QStringLiteral("EPos"), QStringLiteral("ENeg"), QStringLiteral("ETipoPos"), QStringLiteral("ETipoNeg"),
            QStringLiteral("RPos"), QStringLiteral("RNeg"), QStringLiteral("RTipoPos"), QStringLiteral("RTipoNeg")};
        for (const QSqlRecord& r : m_db.records(
                 QStringLiteral("select AreaAtividadePerfilIdealID, AreaAtividadeID, ") + colunas.join(QStringLiteral(", "))
                     + QStringLiteral(" from AreaAtividadePerfilIdeal where FamiliaID = :S "
                                      "order by AreaAtividadePerfilIdealID"),
                 p({}))) {
            const qint64 funcao = m_funcoes.value(id(r, "AreaAtividadeID"));
            if (funcao == 0)
                continue; // a profile of a function outside the family has nothing to describe here
            Params valores{{QStringLiteral("AAPIIDPai"), id(r, "AreaAtividadePerfilIdealID")},
                           {QStringLiteral("EmpresaID"), C},
                           {QStringLiteral("FamiliaID"), N},
                           {QStringLiteral("AreaAtividadeID"), funcao}};
            for (const QString& c : colunas)
                valores.insert(c, r.value(c));
            m_db.insertReturningId(QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
                                   valores);
        }
    }

    // The company's copy of a responsibility, in any of its functions (the newest), or 0.
    qint64 responsabilidadeDaEmpresa(qint64 origem)
    {
        return m_db
            .scalar(QStringLiteral("select max(at.AtividadeID) from Atividade at "
                                   "inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
                                   "where a.EmpresaID = :C and at.AtividadeIDPai = :origem"),
                    p({{QStringLiteral("origem"), origem}}))
            .toLongLong();
    }

    // 9. The responsibilities the company has not copied yet, under the new functions.
    void copiaResponsabilidades()
    {
        for (const QSqlRecord& r : m_db.records(
                 QStringLiteral("select at.AtividadeID, at.AreaAtividadeID, at.Atividade, at.UltimaAtualizacao "
                                "from Atividade at inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
                                "where a.FamiliaID = :S order by at.AtividadeID"),
                 p({}))) {
            const qint64 origem = id(r, "AtividadeID");
            qint64 copia = m_responsabilidadesNovas ? 0 : responsabilidadeDaEmpresa(origem);
            if (copia == 0)
                copia = m_db.insertReturningId(
                    QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                    {{QStringLiteral("AreaAtividadeID"), m_funcoes.value(id(r, "AreaAtividadeID"))},
                     {QStringLiteral("Atividade"), r.value(QStringLiteral("Atividade"))},
                     {QStringLiteral("UltimaAtualizacao"), r.value(QStringLiteral("UltimaAtualizacao"))},
                     {QStringLiteral("AtividadeIDPai"), origem}});
            m_responsabilidades.insert(origem, copia);
        }
    }

    // 10.1. The career-plan levels of every title.
    void copiaNiveis()
    {
        for (const QSqlRecord& n : m_db.records(
                 QStringLiteral("select tpc.TituloPlanoCarreiraID, tpc.TituloID, tpc.Titulo, tpc.SalarioInicio, "
                                "tpc.SalarioFim, tpc.Mes, tpc.MesFim, tpc.Ordem, tpc.ReajusteMax "
                                "from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
                                "where t.FamiliaID = :S order by tpc.TituloID, tpc.Ordem, tpc.TituloPlanoCarreiraID"),
                 p({}))) {
            m_niveis.insert(id(n, "TituloPlanoCarreiraID"),
                            m_db.insertReturningId(
                                QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                {{QStringLiteral("TituloID"), m_titulos.value(id(n, "TituloID"))},
                                 {QStringLiteral("Titulo"), n.value(QStringLiteral("Titulo"))},
                                 {QStringLiteral("SalarioInicio"), dinheiro(n.value(QStringLiteral("SalarioInicio")))},
                                 {QStringLiteral("SalarioFim"), dinheiro(n.value(QStringLiteral("SalarioFim")))},
                                 {QStringLiteral("Mes"), n.value(QStringLiteral("Mes"))},
                                 {QStringLiteral("MesFim"), n.value(QStringLiteral("MesFim"))},
                                 {QStringLiteral("Ordem"), n.value(QStringLiteral("Ordem"))},
                                 {QStringLiteral("ReajusteMax"), n.value(QStringLiteral("ReajusteMax"))}}));
        }
    }

    // 10.2 to 10.4. The functions of each level, with the responsibilities and the generic
    // items chosen for each link. Each choice goes to the copy of its own link (same title,
    // level and function), so a level with several functions keeps every choice in place.
    void copiaVinculosNiveis()
    {
        Mapa vinculos;
        for (const QSqlRecord& v : m_db.records(
                 QStringLiteral("select taa.TituloAreaAtividadeID, taa.TituloID, taa.AreaAtividadeID, "
                                "taa.TituloPlanoCarreiraID from TituloAreaAtividade taa "
                                "inner join Titulo t on t.TituloID = taa.TituloID "
                                "left join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID "
                                "where t.FamiliaID = :S "
                                "order by taa.TituloID, tpc.Ordem, taa.TituloAreaAtividadeID"),
                 p({}))) {
            const qint64 funcao = m_funcoes.value(id(v, "AreaAtividadeID"));
            if (funcao == 0)
                continue; // linked to a function of another family: nothing of it was copied
            vinculos.insert(id(v, "TituloAreaAtividadeID"),
                            m_db.insertReturningId(
                                QStringLiteral("TituloAreaAtividade"), QStringLiteral("TituloAreaAtividadeID"),
                                {{QStringLiteral("TituloID"), m_titulos.value(id(v, "TituloID"))},
                                 {QStringLiteral("AreaAtividadeID"), funcao},
                                 {QStringLiteral("TituloPlanoCarreiraID"),
                                  ChaveOuNula(m_niveis.value(id(v, "TituloPlanoCarreiraID")))}}));
        }

        for (const QSqlRecord& r : m_db.records(
                 QStringLiteral("select taaa.TituloAreaAtividadeID, taaa.AtividadeID, taaa.Ordem "
                                "from TituloAreaAtividadeAtividade taaa "
                                "inner join Atividade at on at.AtividadeID = taaa.AtividadeID "
                                "inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
                                "where a.FamiliaID = :S order by taaa.TAAAtividadeID"),
                 p({}))) {
            const qint64 vinculo = vinculos.value(id(r, "TituloAreaAtividadeID"));
            const qint64 responsabilidade = m_responsabilidades.value(id(r, "AtividadeID"));
            if (vinculo == 0 || responsabilidade == 0)
                continue;
            m_db.insertReturningId(QStringLiteral("TituloAreaAtividadeAtividade"), QStringLiteral("TAAAtividadeID"),
                                   {{QStringLiteral("TituloAreaAtividadeID"), vinculo},
                                    {QStringLiteral("AtividadeID"), responsabilidade},
                                    {QStringLiteral("Ordem"), r.value(QStringLiteral("Ordem"))}});
        }

        for (const QSqlRecord& r : m_db.records(
                 QStringLiteral("select x.TituloAreaAtividadeID, x.AreaAtividadeCHAGenericoID from TAAAACHAGenerico x "
                                "inner join TituloAreaAtividade taa on taa.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                                "inner join Titulo t on t.TituloID = taa.TituloID "
                                "where t.FamiliaID = :S order by x.TAAAACHAGenericoID"),
                 p({}))) {
            const qint64 vinculo = vinculos.value(id(r, "TituloAreaAtividadeID"));
            const qint64 ligacao = m_ligacoesGenericas.value(id(r, "AreaAtividadeCHAGenericoID"));
            if (vinculo == 0 || ligacao == 0)
                continue;
            m_db.insertReturningId(QStringLiteral("TAAAACHAGenerico"), QStringLiteral("TAAAACHAGenericoID"),
                                   {{QStringLiteral("AreaAtividadeCHAGenericoID"), ligacao},
                                    {QStringLiteral("TituloAreaAtividadeID"), vinculo}});
        }
    }

    // 11. A copy whose Matriz is not set keeps no link to its source.
    void verificaVinculo()
    {
        const QVariant matriz = m_db.scalar(QStringLiteral("select Matriz from Familia where FamiliaID = :N"),
                                            {{QStringLiteral("N"), N}});
        if (!matriz.isNull() && matriz.toInt() != 0)
            return;
        DesvinculaFamilia(m_db, N, C);
    }

    Database& m_db;
    const qint64 S; // source family
    const qint64 C; // target company
    qint64 N = 0;   // the new family
    const bool m_responsabilidadesNovas;
    Mapa m_titulos, m_funcoes, m_grupos, m_genericos, m_especialistas, m_ligacoesGenericas, m_responsabilidades,
        m_niveis;
};

} // namespace

qint64 ExportarCargosFuncoes(Database& db, qint64 FamiliaID, qint64 EmpresaID, bool PlanoCarreira,
                             bool ResponsabilidadesNovas)
{
    platform::db::Transaction t(db);
    const qint64 nova = Copia(db, FamiliaID, EmpresaID, ResponsabilidadesNovas).executa(PlanoCarreira);
    t.commit();
    return nova;
}
