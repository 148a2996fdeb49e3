#pragma once

#include "ancestor/w_split_window_ancestor.h"
#include "runtime/decimal.h"
#include "utilities/gstr_searchname.h"

#include <optional>

// The booking agents: every agent in the list, one in the form, with the commission as
// a percentage or an amount. Opened from the set-up hub, or by the reservation window
// after its save added an agent: then the agent chosen here goes back into the
// reservation when the window closes.
class w_agents : public w_split_window_ancestor {
    Q_OBJECT
public:
    w_agents();

    void create() override;
    void open() override;
    int close() override;
    void dw_list_clicked(long row) override;
    void dw_list_rowfocuschanged() override;
    void cb_search_clicked() override;
    void cb_add_clicked() override;
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void cb_close_clicked() override;
    void cb_help_clicked() override;

    void wf_resize();

    bool ib_add = false;
    QString is_name;
    gstr_searchname istr_searchname;

protected:
    void layout(Layout& rows) override;

private:
    // The name check of a changed item of the form; `typedName` is the name being
    // accepted when the name itself changed.
    void checkItem(const std::optional<QString>& typedName);
    void showAgent(long row);
    void retrieveAgent(const QString& name);
    void refuse(const QString& title, const QString& text, int column);
    // The agent handed back to the reservation: its name and commissions, or nothing.
    struct HandBack {
        QString name;
        rt::Decimal rate{0};
        rt::Decimal amount{0};
    };
    std::optional<HandBack> handBack() const;
    void returnToReservation();

    // The database's text of the form's last failed write.
    QString dbError_;
};
